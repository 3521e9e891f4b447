#include "shell/sdl/x_shm_presenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

#include "shell/sdl/scaled_blit.h"

namespace qkt::sdl {

namespace {

// A part goes in bands of half of it. Its pages are few, and the bands large
// enough that the round trips between them stay few (fresh pages cost some
// 2 microseconds each here, on each side; a round trip some 50).
constexpr std::size_t kBufferBytes = std::size_t{512} << 10;

bool s_attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*)
{
    s_attachFailed = true;
    return 0;
}

}  // namespace

struct XShmPresenter::X {
    enum class State { Unknown, Open, Closed } state = State::Unknown;
    Display* display = nullptr;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

XShmPresenter::XShmPresenter() : x_(std::make_unique<X>()) {}

XShmPresenter::~XShmPresenter()
{
    close();
}

bool XShmPresenter::ready(SDL_Window* window)
{
    if (x_->state != X::State::Unknown) return x_->state == X::State::Open;
    x_->state = X::State::Closed;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) {
        // That window went meanwhile: asked again with the next.
        x_->state = X::State::Unknown;
        return false;
    }
    const Visual* v = attributes.visual;
    // The pixel words SDL's surfaces take too (Xvfb's default visual is DirectColor).
    if (attributes.depth != 24 || (v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return false;
    XShmSegmentInfo& seg = x_->segment;
    XImage* image = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &seg, 1, 1);
    // Our pixels are 32-bit words of 0x00RRGGBB in this machine's order.
    const int ours = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    if (!image || image->bits_per_pixel != 32 || image->byte_order != ours) {
        if (image) XDestroyImage(image);
        return false;
    }
    seg.shmid = shmget(IPC_PRIVATE, kBufferBytes, IPC_CREAT | 0600);
    if (seg.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    seg.shmaddr = static_cast<char*>(shmat(seg.shmid, nullptr, 0));
    seg.readOnly = False;
    // A remote server refuses the attach.
    bool attached = false;
    if (seg.shmaddr != reinterpret_cast<char*>(-1)) {
        XSync(display, False);
        s_attachFailed = false;
        const XErrorHandler previous = XSetErrorHandler(NoteAttachError);
        if (XShmAttach(display, &seg)) {
            XSync(display, False);
            attached = !s_attachFailed;
        }
        XSetErrorHandler(previous);
    }
    // Gone with the last of the two attachments, also when we end abruptly.
    shmctl(seg.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (seg.shmaddr != reinterpret_cast<char*>(-1)) shmdt(seg.shmaddr);
        seg = XShmSegmentInfo{};
        XDestroyImage(image);
        return false;
    }
    image->data = seg.shmaddr;
    x_->display = display;
    x_->image = image;
    x_->gc = XCreateGC(display, info.info.x11.window, 0, nullptr);
    XSetForeground(display, x_->gc, BlackPixel(display, DefaultScreen(display)));
    x_->state = X::State::Open;
    return true;
}

bool XShmPresenter::put(SDL_Window* window, int x, int y, int scale, const std::uint32_t* pixels, int stride,
                        const RECT& part, SDL_Rect* drawn)
{
    if (drawn) *drawn = SDL_Rect{0, 0, 0, 0};
    if (!ready(window)) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    const SDL_Rect r = ScaledPart(w, h, x, y, scale, part);
    if (r.w <= 0) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(r.w) * 4;
    // Two halves in turn: the server copies one band while the next is scaled into the other.
    constexpr std::size_t kHalf = kBufferBytes / 2;
    int band = static_cast<int>(std::min<std::size_t>(kHalf / rowBytes, static_cast<std::size_t>(r.h)));
    if (band <= 0) return false;
    // Whole groups of the rows a source row becomes, so each is scaled once.
    if (const int s = std::max(scale, 1); band > s) band -= band % s;
    const int bands = (r.h + band - 1) / band;
    XImage* image = x_->image;
    image->width = r.w;
    image->bytes_per_line = static_cast<int>(rowBytes);
    const ::Window target = info.info.x11.window;
    for (int k = 0; k < bands; ++k) {
        const int top = r.y + k * band;
        const int rows = std::min(band, r.y + r.h - top);
        char* half = x_->segment.shmaddr + (k % 2) * kHalf;
        if (k >= 2) wait_for_band(target, half);
        ScaleInto(reinterpret_cast<std::uint32_t*>(half), rowBytes, r.x, top, r.x + r.w, top + rows, x, y, scale,
                  pixels, stride);
        image->data = half;
        image->height = rows;
        // Told when the server has read it only where the half is wanted again.
        XShmPutImage(x_->display, target, x_->gc, image, 0, 0, r.x, top, static_cast<unsigned>(r.w),
                     static_cast<unsigned>(rows), k + 2 < bands ? True : False);
    }
    // The picture is there, and the buffer free, when this returns.
    XSync(x_->display, False);
    if (drawn) *drawn = r;
    return true;
}

bool XShmPresenter::fill_black(SDL_Window* window, const SDL_Rect* rects, int n)
{
    if (!ready(window)) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    for (int i = 0; i < n; ++i)
        XFillRectangle(x_->display, info.info.x11.window, x_->gc, rects[i].x, rects[i].y,
                       static_cast<unsigned>(rects[i].w), static_cast<unsigned>(rects[i].h));
    return true;
}

void XShmPresenter::wait_for_band(unsigned long window, const char* half)
{
    struct Band {
        int type;
        ::Window window;
        unsigned long offset;
    } want{XShmGetEventBase(x_->display) + ShmCompletion, window,
           static_cast<unsigned long>(half - x_->segment.shmaddr)};
    const auto done = [](Display*, XEvent* e, XPointer arg) -> Bool {
        const auto* b = reinterpret_cast<const Band*>(arg);
        const auto* c = reinterpret_cast<const XShmCompletionEvent*>(e);
        return e->type == b->type && c->drawable == b->window && c->offset == b->offset;
    };
    // A window another program destroyed meanwhile brings an error instead
    // of the event: then a round trip says the server is done with it.
    const std::uint64_t until = SDL_GetTicks64() + 250;
    XEvent e;
    while (!XCheckIfEvent(x_->display, &e, done, reinterpret_cast<XPointer>(&want))) {
        const std::uint64_t now = SDL_GetTicks64();
        if (now >= until) {
            XSync(x_->display, False);
            return;
        }
        pollfd fd{ConnectionNumber(x_->display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(until - now));
    }
}

void XShmPresenter::close()
{
    if (x_->state == X::State::Open) {
        XShmDetach(x_->display, &x_->segment);
        XFreeGC(x_->display, x_->gc);
        XSync(x_->display, False);
        shmdt(x_->segment.shmaddr);
        x_->image->data = nullptr;
        XDestroyImage(x_->image);
    }
    *x_ = X{};
}

}  // namespace qkt::sdl
