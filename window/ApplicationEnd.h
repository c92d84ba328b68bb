#pragma once

// How a Qt application's process ends once its event loop has returned
// STATUS, while the application object still lives; main returns what this
// returns.
//
// On any of Qt's Wayland platforms the process ends here, without taking
// Qt's connection down: as Qt 6.4's client does so it may wait for ever on
// its event thread, which is blocked reading the display (now and then, the
// more often on a busy machine). What normally runs at exit and judges the
// process runs here first: the output is flushed and, in a build with
// LeakSanitizer, its leak check runs, which ends the process with its
// failure status on a leak. Elsewhere STATUS is returned for the usual
// ending.
int EndApplication(int status);
