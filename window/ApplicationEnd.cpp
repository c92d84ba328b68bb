#include "ApplicationEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

// LeakSanitizer's check, which it otherwise runs at exit: a weak reference,
// null in a build without it (AddressSanitizer brings it).
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __lsan_do_leak_check() __attribute__((weak));

int EndApplication(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return status;
    }
    std::fflush(nullptr);
    if (__lsan_do_leak_check != nullptr) {
        __lsan_do_leak_check();
    }
    std::_Exit(status);
}
