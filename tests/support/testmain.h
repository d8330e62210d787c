// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// QTEST_MAIN and QTEST_GUILESS_MAIN for the tests whose process opens sound
// outputs: once the tests have run and the application object is gone, the
// process ends as the program does (app/processend.h), so that Qt's
// connection to the sound server is not torn down unsafely at exit.

#include "app/processend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace sothmira::testing {

template <typename Application, typename Test>
int runTests(int argc, char *argv[])
{
    Application application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace sothmira::testing

#define SOTHMIRA_TEST_MAIN_WITH(Application, TestObject)                                                               \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        sothmira::endProcess(sothmira::testing::runTests<Application, TestObject>(argc, argv));                        \
    }

#define SOTHMIRA_TEST_MAIN(TestObject) SOTHMIRA_TEST_MAIN_WITH(QApplication, TestObject)
#define SOTHMIRA_TEST_GUILESS_MAIN(TestObject) SOTHMIRA_TEST_MAIN_WITH(QCoreApplication, TestObject)
