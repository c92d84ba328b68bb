#include "ClockRandomSource.h"
#include "Form1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt treats a missing display as a fatal error and aborts with a trace; while
// the application starts, say plainly what is missing and exit instead. Its
// other start-up chatter is of no use to a learner.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& /*message*/) {
    if (type == QtFatalMsg) {
        std::fputs("nubirao: グラフィカルなディスプレイが必要です"
                   " (no graphical display could be opened)\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The drill takes no command line: Qt is given the program's name only.
    int qtArgc = argc > 0 ? 1 : 0;
    const QtMessageHandler defaultHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(defaultHandler);
    // Ties the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nubirao.Nubirao"));

    ClockRandomSource random;
    Form1 form(random);
    form.show();
    return QApplication::exec();
}
