#pragma once

// How a Qt application's process ends once its event loop has returned
// STATUS, while the application object still lives; main returns what this
// returns.
//
// On Wayland the process ends here, without taking Qt's connection down:
// Qt 6.4's client may wait for ever on its event thread as it does so, the
// thread blocked reading the display (under weston, now and then, the more
// so on a busy machine). Before it ends, whatever normally runs at exit and
// judges the process runs here: the output is flushed and, in a build with
// LeakSanitizer, its leak check runs, ending the process with its failure
// status on a leak. Elsewhere STATUS is returned for the usual ending.
int EndApplication(int status);
