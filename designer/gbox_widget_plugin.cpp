/*
 * Describes GBoxWidget to Qt Designer and creates it on request. Designer reads the names, texts
 * and include file to list the widget and write forms, takes the initial element from domXml, and
 * calls createWidget for each instance.
 */
#include "designer/gbox_widget_plugin.h"

#include <QIcon>

#include "widget/gbox_widget.h"

GBoxWidgetPlugin::GBoxWidgetPlugin(QObject* parent) : QObject(parent) {}

// Has to match the class attribute in domXml and the C++ class that createWidget builds.
QString GBoxWidgetPlugin::name() const { return QStringLiteral("GBoxWidget"); }

QString GBoxWidgetPlugin::group() const { return QStringLiteral("Korrin"); }

QString GBoxWidgetPlugin::toolTip() const {
    return QStringLiteral("A graph box with data series, zoom and pan");
}

QString GBoxWidgetPlugin::whatsThis() const {
    return QStringLiteral(
        "GBoxWidget shows a graph box: a framed plot with round ticks, a grid, data series and a "
        "legend. Wheel, drags and keys zoom and pan; clicks come as world coordinates.");
}

QString GBoxWidgetPlugin::includeFile() const { return QStringLiteral("widget/gbox_widget.h"); }

QIcon GBoxWidgetPlugin::icon() const { return QIcon(); }

bool GBoxWidgetPlugin::isContainer() const { return false; }

QWidget* GBoxWidgetPlugin::createWidget(QWidget* parent) { return new GBoxWidget(parent); }

bool GBoxWidgetPlugin::isInitialized() const { return m_initialized; }

// Needs nothing from the form editor, so the argument is ignored; repeated calls only set the flag
// again.
void GBoxWidgetPlugin::initialize(QDesignerFormEditorInterface*) { m_initialized = true; }

QString GBoxWidgetPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++" displayname="GBoxWidget">
 <widget class="GBoxWidget" name="gboxWidget">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>
  </property>
 </widget>
</ui>
)");
}
