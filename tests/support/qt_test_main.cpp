// Runs GoogleTest inside a QApplication. Tests draw headless on Qt's
// offscreen platform unless the caller chose another; the process ends as the
// program's does (on Wayland without taking Qt's connection down).
#include "ApplicationEnd.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    return EndApplication(RUN_ALL_TESTS());
}
