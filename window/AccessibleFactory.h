#pragma once

// How a screen reader sees the window's controls: the window is a frame, the
// text labels offer their text, and the graph surface is a canvas that counts
// the accepted presses. Made before the first control, so that none is
// described the default way.
class AccessibleFactory {
public:
    AccessibleFactory();
};
