#pragma once

#include <QApplication>
#include <QTest>

// The main function of a test that runs the embedded browser: the browser shares its
// GL context with the windows, which must be set before the application object.
#define KEROVAN_BROWSER_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
