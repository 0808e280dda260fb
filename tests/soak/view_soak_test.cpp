// 10 000 paints of the demo view, a real window on the offscreen platform, each with new random
// settings of its box (hostile values among them) and a random view size. Every paint must end
// and memory must not grow: the memory in use after the last paint stays within 1 MiB of that
// after the hundredth, when every cache a paint fills (fonts, glyphs, the backing store) is
// warm.
//
// What "memory in use" is depends on the build. Normally it is the resident size, every page
// the program holds. Under AddressSanitizer it is the live heap, the bytes of the blocks not yet
// freed as the sanitizer's allocator counts them: there the resident size also holds the
// sanitizer's own bookkeeping, which grows with no growth of the program's memory (freed blocks
// wait in a quarantine, 256 MiB by default, so that a use after free is still caught; and the
// allocation stack of every new call path is kept for reports). Measured with the defaults,
// 10 000 paints add 450 to 600 MiB of resident size while the live heap changes by 40 KiB. The
// sanitizer runs with its defaults, or the environment's ASAN_OPTIONS.
//
// The seed is printed; KORRIN_SOAK_SEED=<n> repeats a run, KORRIN_SOAK_PAINTS=<n> changes its
// length.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "app/childview.h"
#include "platform/framework/framework_ids.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORRIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORRIN_ASAN 1
#endif
#endif

#if defined(KORRIN_ASAN)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int64_t kMiB = 1 << 20;

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The memory in use, in bytes, as the comment at the top says; kMemoryInUse names it.
#if defined(KORRIN_ASAN)
constexpr bool kInUseIsResident = false;
constexpr const char* kMemoryInUse = "live heap";
int64_t MemoryInUse() { return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()); }
#else
constexpr bool kInUseIsResident = true;
constexpr const char* kMemoryInUse = "resident size";
int64_t MemoryInUse() { return ResidentBytes(); }
#endif

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Random settings from raw engine output only, so a seed gives the same run everywhere.
class Settings {
public:
    explicit Settings(uint64_t seed) : m_engine(seed) {}

    void Apply(GBox& box) {
        box.SetScreenPercent(Int(), Int(), Int(), Int());
        box.m_roundScales = Pick(2) == 0 ? 1 : 0;
        box.SetWorld(Double(), Double(), Double(), Double());
        box.SetTicks(TickCount(), TickCount(), Int(), Int(), Digits(), Digits());
        box.m_showTicks = Pick(4) != 0 ? 1 : 0;
        box.m_showLabels = Pick(4) != 0 ? 1 : 0;
        box.m_fatBorder = Pick(2) == 0 ? 1 : 0;
        box.m_visible = Pick(8) != 0 ? 1 : 0;
        std::string title(Pick(Pick(16) == 0 ? 200 : 65), ' ');
        for (char& c : title) c = static_cast<char>(Pick(256));
        box.m_title = CString(std::string_view(title));
    }

    // A window size from 5 to most: with its sunken edge of 2 pixels a side the view then has
    // at least one client pixel (a window without any gets no paint at all).
    int Size(int most) { return 5 + static_cast<int>(Pick(static_cast<uint64_t>(most) - 4)); }

private:
    uint64_t Pick(uint64_t n) { return m_engine() % n; }

    int Int() {
        constexpr int kHostile[] = {INT_MIN, -1, 0, 1, 99, 100, 101, INT_MAX};
        if (Pick(4) == 0) return kHostile[Pick(std::size(kHostile))];
        return static_cast<int>(Pick(121)) - 10;  // mostly plain percentages
    }

    // Mostly plain counts, sometimes one at or past an edge's tick limit, or a hostile value.
    int TickCount() {
        constexpr int kHostile[] = {INT_MIN, -1, 0, 4096, 4097, 32768, 1000000, INT_MAX};
        switch (Pick(16)) {
            case 0: return kHostile[Pick(std::size(kHostile))];
            case 1: return static_cast<int>(Pick(1025));
            default: return static_cast<int>(Pick(33));
        }
    }

    int Digits() { return static_cast<int>(Pick(9)) - 2; }

    double Double() {
        // clang-format off
        constexpr double kHostile[] = {
            0.0, -0.0, 1e-300, -1e308, 1e308, std::numeric_limits<double>::max(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(), 2147483648.0, -2147483649.0};
        // clang-format on
        switch (Pick(4)) {
            case 0: return kHostile[Pick(std::size(kHostile))];
            case 1: {  // any bit pattern
                const uint64_t bits = m_engine();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return d;
            }
            default: return (static_cast<double>(Pick(4001)) - 2000.0) / 1000.0;
        }
    }

    std::mt19937_64 m_engine;
};

// The view, counting the paints that reach it.
class CountingView : public CChildView {
public:
    using CChildView::CChildView;

    void WindowProc(Message& msg) override {
        if (msg.message == WM_PAINT) ++paints;
        CChildView::WindowProc(msg);
    }
    int paints = 0;
};

TEST(ViewSoak, ThousandsOfRandomPaintsEndAndMemoryStaysFlat) {
    const uint64_t seed = EnvNumber("KORRIN_SOAK_SEED", 20261222);
    const int count = static_cast<int>(EnvNumber("KORRIN_SOAK_PAINTS", 10000));
    ASSERT_GE(count, 100);
    std::printf("soak: seed %llu, %d paints\n", static_cast<unsigned long long>(seed), count);

    DemoState demo;
    CWnd host;
    CountingView view(demo);
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, 0));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 804, 604}, &host,
                            IDW_PANE_FIRST));
    host.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetSafeHwnd()));
    QCoreApplication::processEvents();

    Settings settings(seed);
    int64_t inUseAt100 = 0, residentAt100 = 0;
    for (int i = 1; i <= count; ++i) {
        settings.Apply(demo.m_box);
        // A new size repaints by itself (the class redraws on every resize); let it happen,
        // then count the one paint asked for.
        view.MoveWindow(0, 0, settings.Size(804), settings.Size(604), FALSE);
        QCoreApplication::processEvents();
        const int before = view.paints;
        view.Invalidate(TRUE);
        view.UpdateWindow();
        ASSERT_EQ(view.paints, before + 1) << "paint " << i << " (seed " << seed << ")";
        if (i == 100) {
            inUseAt100 = MemoryInUse();
            residentAt100 = ResidentBytes();
        }
    }
    const int64_t inUseAtEnd = MemoryInUse();
    const int64_t residentAtEnd = ResidentBytes();
    std::printf("soak: %s %lld KiB after paint 100, %lld KiB after paint %d\n", kMemoryInUse,
                static_cast<long long>(inUseAt100 / 1024),
                static_cast<long long>(inUseAtEnd / 1024), count);
    if (!kInUseIsResident) {
        std::printf(
            "soak: resident size %lld KiB after paint 100, %lld KiB after paint %d "
            "(with the sanitizer's bookkeeping; not checked)\n",
            static_cast<long long>(residentAt100 / 1024),
            static_cast<long long>(residentAtEnd / 1024), count);
    }
    EXPECT_LE(inUseAtEnd - inUseAt100, kMiB) << kMemoryInUse << ", seed " << seed;
}

}  // namespace
