// Asks for the clipboard's text and quits before the answer comes, as a
// clipboard reader that gives up does: the owner's answer then goes to a
// window that no longer exists.
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "qkt_x11_clip_quit: cannot open the display\n");
        return 1;
    }
    const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XConvertSelection(display, clipboard, utf8, XInternAtom(display, "QKT_CLIP", False), w, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
