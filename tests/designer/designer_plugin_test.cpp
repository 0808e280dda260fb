// The Designer plugin as Qt Designer sees it: the built plugin file loaded with QPluginLoader,
// its interface, what it tells Designer about the widget, and the widget it makes. The test does
// not link the widget: like Designer, it gets the widget from the plugin alone. The environment
// variable KORRIN_DESIGNER_PLUGIN names another plugin file to load (scripts/test: the installed
// one, which must find the package's libraries from where it is installed).

#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <string>

namespace {

class DesignerPluginTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
        plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
        ASSERT_NE(plugin, nullptr) << "the plugin is not a QDesignerCustomWidgetInterface";
    }

    QPluginLoader loader{
        qEnvironmentVariable("KORRIN_DESIGNER_PLUGIN", QStringLiteral(KORRIN_DESIGNER_PLUGIN))};
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

TEST_F(DesignerPluginTest, DescribesTheWidgetAsItsHeaderIsInstalled) {
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString().toStdString(),
              "org.qt-project.Qt.QDesignerCustomWidgetInterface");
    EXPECT_EQ(plugin->name().toStdString(), "GBoxWidget");
    EXPECT_EQ(plugin->group().toStdString(), "Korrin");
    EXPECT_EQ(plugin->includeFile().toStdString(), "widget/gbox_widget.h");
    EXPECT_FALSE(plugin->toolTip().isEmpty());
    EXPECT_FALSE(plugin->isContainer());
}

// Designer places the widget by its domXml: a widget element of the class the plugin names (else
// Designer cannot match the two), with a geometry of a usable size.
TEST_F(DesignerPluginTest, DomXmlNamesTheClassWithADefaultGeometry) {
    QXmlStreamReader xml(plugin->domXml());
    std::string widgetClass;
    int width = 0;
    int height = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("widget") && widgetClass.empty()) {
            widgetClass = xml.attributes().value(QStringLiteral("class")).toString().toStdString();
        } else if (xml.name() == QStringLiteral("width")) {
            width = xml.readElementText().toInt();
        } else if (xml.name() == QStringLiteral("height")) {
            height = xml.readElementText().toInt();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(widgetClass, plugin->name().toStdString());
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
}

TEST_F(DesignerPluginTest, CreatesAGBoxWidgetInItsParent) {
    QWidget form;
    QWidget* widget = plugin->createWidget(&form);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits("GBoxWidget")) << widget->metaObject()->className();
    EXPECT_EQ(widget->parentWidget(), &form);
}

}  // namespace
