# Two commands set everything up on a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
# The tests wait on the browser and the local portal more than they compute: one more
# runs at a time than there are cores.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) + 1 )))
# The fuzz harnesses (fuzz/) build apart, with clang and the sanitizers, once for both
# kinds of build.
FUZZ_BUILD_DIR ?= build/fuzz
# Seconds each harness fuzzes: briefly in `make test`, longer in `make fuzz`.
FUZZ_TEST_SECONDS ?= 10
FUZZ_SECONDS ?= 60
# SANITIZE=1 builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own; WERROR=1 turns warnings into errors (CI).
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
# -O1 and line tables only: the sanitizers' own advice, and a build half as long.
CMAKE_FLAGS += -DKEROVAN_SANITIZE=ON -DKEROVAN_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
# Leaks are not checked: Qt, fontconfig and the browser keep their caches to the end.
# Nor are mismatched sizes of delete: Qt WebEngine's own build frees some of its objects
# with a smaller size than it allocated them, every time a page is closed.
export ASAN_OPTIONS := detect_leaks=0:abort_on_error=0:new_delete_type_mismatch=0
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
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
# Debug information would otherwise tie each cached object to the folder it was built in.
export CCACHE_NOHASHDIR := 1

.PHONY: deps configure build run test bench clean format fuzz-build fuzz package

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	bash scripts/run-demo.sh $(BUILD_DIR)

# The fuzz harnesses always build with the sanitizers: the plain `make test` runs them.
ifeq ($(SANITIZE),1)
test: build
else
test: build fuzz-build
endif
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 ctest --output-on-failure -j $(TEST_JOBS)
ifneq ($(SANITIZE),1)
	cd $(FUZZ_BUILD_DIR) && KEROVAN_FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) KEROVAN_FUZZ_SEED=1 ctest --output-on-failure -j $(JOBS)
endif

fuzz-build: deps
	cmake -S fuzz -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

fuzz: fuzz-build
	bash fuzz/run-all.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# The Debian package kerovan26_<version>_amd64.deb, in the build folder.
package: build
	cmake --build $(BUILD_DIR) --target package

bench: build
	bash scripts/run-bench.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)

format: configure
	cmake --build $(BUILD_DIR) --target format
