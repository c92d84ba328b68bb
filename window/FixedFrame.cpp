#include "FixedFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// The Motif window manager hints, as window managers read them.
constexpr std::uint32_t kHintFunctions = 1U << 0;
constexpr std::uint32_t kHintDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;
constexpr std::uint32_t kDecorationMenu = 1U << 4;

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Qt derives the Motif hints from the window flags but always offers
// resizing; on X11 the window offers moving and closing only, under a title
// with its menu and a plain border.
void WriteMotifHints(const QWidget& window) {
    // Qt's headless platform may offer an X11 interface of its own.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return; // another window system
    }
    xcb_connection_t* connection = x11->connection();
    constexpr std::string_view name = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()),
                              nullptr),
        &std::free);
    if (atom == nullptr) {
        return;
    }
    const std::array<std::uint32_t, 5> hints{
        kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
        kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32,
                        hints.size(), hints.data());
    xcb_flush(connection);
}

} // namespace

FixedFrame::FixedFrame(QWidget& window) : QObject(&window), window_(window) {
    // On Wayland a maximized or full-screen window must take the size the
    // compositor configured: a compositor can put it in those states by its
    // own bindings, whatever the window asks, and ends the connection of a
    // window that answers with another size. Qt gives a window no more than
    // its maximum size, so there the window may grow; its controls keep
    // their places at the top left on the window's background, and the state
    // is asked back as anywhere else.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    window.installEventFilter(this);
}

bool FixedFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            // The native window exists and is not mapped yet: the window
            // manager reads the hints when it takes the window on.
            WriteMotifHints(window_);
        } else if (event->type() == QEvent::WindowStateChange &&
                   (window_.windowState() & kLargeStates) != 0) {
            // Asked back once the change has been delivered everywhere.
            QMetaObject::invokeMethod(
                this, [this] { window_.setWindowState(window_.windowState() & ~kLargeStates); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
