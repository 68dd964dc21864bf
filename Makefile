# Two commands set everything up on a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
# SANITIZE=1 builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own; WERROR=1 turns warnings into errors (CI).
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DKEROVAN_SANITIZE=ON
else
BUILD_DIR ?= build
endif
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DKEROVAN_WERROR=ON
else
CMAKE_FLAGS += -DKEROVAN_WERROR=OFF
endif
# Builds of other clones of the project share compiled objects.
export CCACHE_BASEDIR := $(CURDIR)

.PHONY: deps configure build run test bench clean format

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	bash scripts/run-demo.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/run-bench.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)

format: configure
	cmake --build $(BUILD_DIR) --target format
