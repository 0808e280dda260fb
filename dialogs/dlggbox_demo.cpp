// Shows the "GBox settings" dialog on a default box, without the application, and prints the
// settings the dialog stored when it closes.

#include <QApplication>
#include <cstdio>

#include "dialogs/dlggbox.h"
#include "gbox/gbox.h"
#include "platform/framework/toolkit_arguments.h"
#include "platform/ui/platform_services.h"
#include "res/resource_module.h"

int main(int, char** argv) {
    ToolkitArguments qtArgs(argv);  // the demo takes no options, Qt's among them
    QApplication app(qtArgs.argc(), qtArgs.argv());
    InstallPlatformServices(kKorrinResources);  // the dialog's template
    GBox box;
    CDlgGBox dialog;
    dialog.EditBox(&box);

    int left, top, right, bottom;
    box.GetScreenPercent(&left, &top, &right, &bottom);
    double xMin, yMin, xMax, yMax;
    box.GetWorld(&xMin, &yMin, &xMax, &yMax);
    int xTicks, yTicks, xTickPct, yTickPct, xDigits, yDigits;
    box.GetTicks(&xTicks, &yTicks, &xTickPct, &yTickPct, &xDigits, &yDigits);

    std::printf("screen percent (left, top, right, bottom): %d %d %d %d\n", left, top, right,
                bottom);
    std::printf("world (xMin, yMin, xMax, yMax): %.17g %.17g %.17g %.17g\n", xMin, yMin, xMax,
                yMax);
    std::printf("title: \"%s\"\n", box.m_title.c_str());
    std::printf("visible %d, fat border %d, show labels %d, show ticks %d, round scales %d\n",
                box.m_visible, box.m_fatBorder, box.m_showLabels, box.m_showTicks,
                box.m_roundScales);
    std::printf("ticks (x, y): number %d %d, width %d %d, digits %d %d\n", xTicks, yTicks, xTickPct,
                yTickPct, xDigits, yDigits);
    return 0;
}
