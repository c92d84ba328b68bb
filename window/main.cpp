#include "ApplicationEnd.h"
#include "ClockRandomSource.h"
#include "Form1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What Qt says while the application starts. Qt treats a platform that cannot
// be started as a fatal error and aborts with a trace; instead the learner is
// told plainly that a display is missing, and for any other cause the teacher
// gets Qt's own words. Chatter of a start that succeeds is of no use to either.
struct StartupReport {
    bool noDisplay = false;     // a platform plugin found no display to open
    bool pluginProblem = false; // a platform plugin is unknown or broken
    std::string messages;       // all of it, as Qt would have printed it
};

StartupReport& Report() {
    static StartupReport report;
    return report;
}

// The X11 and Wayland plugins' words for a server or compositor that is not
// there.
bool SaysNoDisplay(const QString& message) {
    return message.startsWith(QLatin1String("could not connect to display")) ||
           message.startsWith(QLatin1String("Failed to create wl_display"));
}

// Since 6.5 Qt adds this hint whenever the X11 plugin does not start, for
// whatever reason, even with the library installed: by itself it names no
// cause.
bool IsGenericXcbHint(const QString& message) {
    return message.startsWith(QLatin1String("From 6.5.0, xcb-cursor0"));
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtDebugMsg) {
        return;
    }
    StartupReport& report = Report();
    report.noDisplay = report.noDisplay || SaysNoDisplay(message);
    // Qt reports a plugin that merely failed to open its display at info level.
    const std::string_view category = context.category != nullptr ? context.category : "";
    report.pluginProblem =
        report.pluginProblem ||
        (type != QtInfoMsg && category == "qt.qpa.plugin" && !IsGenericXcbHint(message));
    report.messages += qFormatLogMessage(type, context, message).toStdString() + '\n';
    if (type != QtFatalMsg) {
        return;
    }
    if (report.noDisplay && !report.pluginProblem) {
        std::fputs("nubirao: グラフィカルなディスプレイが必要です"
                   " (no graphical display could be opened)\n",
                   stderr);
    } else {
        std::fputs("nubirao: ウィンドウを開けませんでした"
                   " (the window system could not be started):\n",
                   stderr);
        std::fputs(report.messages.c_str(), stderr);
    }
    std::_Exit(EXIT_FAILURE);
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
    // The window has closed and nothing is kept.
    return EndApplication(QApplication::exec());
}
