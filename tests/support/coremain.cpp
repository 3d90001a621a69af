// Test main for suites that need no display: private user folders, then a QCoreApplication.
#include "testenvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestSupport::isolateUserFolders();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    TestSupport::removePrivateRoot();
    return result;
}
