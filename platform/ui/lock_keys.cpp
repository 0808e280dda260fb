#include "platform/ui/lock_keys.h"

#include <QGuiApplication>

#if KORRIN_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace {

LockKeys ReadWindowSystem() {
    LockKeys keys;
#if KORRIN_HAVE_X11
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return keys;
    // The indicators by their standard names, so the answer does not depend on which bit a
    // keyboard map gives each light.
    const auto lit = [display](const char* name) {
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
            return false;
        }
        return on != False;
    };
    keys.caps = lit("Caps Lock");
    keys.num = lit("Num Lock");
    keys.scroll = lit("Scroll Lock");
#endif
    return keys;
}

LockKeySource g_source = nullptr;

}  // namespace

LockKeys QueryLockKeys() { return g_source != nullptr ? g_source() : ReadWindowSystem(); }

void SetLockKeySource(LockKeySource source) { g_source = source; }
