#pragma once

#include <QObject>

class QWidget;

// Keeps a top-level window the fixed frame it is meant to be: tells an X11
// window manager that it can be neither resized, minimized nor maximized, and
// turns back the maximized and full-screen states that a window manager, a
// Wayland compositor or the title bar Qt draws on Wayland may put it in
// anyway. On Wayland the window takes the size of such a state until the
// compositor has turned it back, as the protocol requires.
class FixedFrame final : public QObject {
public:
    // Watches the window, and is released with it.
    explicit FixedFrame(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
