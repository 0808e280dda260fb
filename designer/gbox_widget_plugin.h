#pragma once
// GBoxWidgetPlugin: GBoxWidget (widget/gbox_widget.h) in Qt Designer's widget box, in the group
// "Korrin". A form that holds one includes "widget/gbox_widget.h", as a program built against the
// installed package does, and starts it at 400 x 300 pixels, named gboxWidget; the program links
// Korrin::gbox_widget (or korrin-gbox-widget.pc). The widget has no properties of its own for
// Designer to edit: its series, titles and window are set in code.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class GBoxWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit GBoxWidgetPlugin(QObject* parent = nullptr);

    QString name() const override;   // "GBoxWidget", the class a form names
    QString group() const override;  // "Korrin"
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;  // "widget/gbox_widget.h"
    QIcon icon() const override;           // none: Designer shows its default
    bool isContainer() const override;     // false: it holds no child widgets
    // A new GBoxWidget, a child of parent, showing the box's default window.
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    // The form's widget element: class GBoxWidget, name gboxWidget, geometry 400 x 300.
    QString domXml() const override;

private:
    bool m_initialized = false;
};
