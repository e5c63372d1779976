#pragma once

#include "corvane/export.h"
#include "corvane/material/widgetkit.h"
#include "corvane/value.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

class QSvgRenderer;

// A menu button of a title bar: a rounded square showing an SVG icon tinted with the icon colour
// of its state (normal, hover, pressed, active). Colours are texts a style sheet accepts
// ("#c3ccdf", "rgb(249, 249, 249)"); `bgColor` may be a corvane::State, which it follows.
// `btn_id` names the button for the application; `tooltip_text` becomes its tool tip when it is text.
class CORVANE_EXPORT PyTitleButton : public QPushButton
{
    Q_OBJECT
public:
    struct Options
    {
        corvane::Value btn_id = {};
        corvane::Value tooltip_text = {};
        QString dark_one = QStringLiteral("#1b1e23");
        corvane::Value bgColor = QStringLiteral("#343b48");
        QString bgColor_hover = QStringLiteral("#3c4454");
        QString bgColor_pressed = QStringLiteral("#2c313c");
        QString icon_color = QStringLiteral("#c3ccdf");
        QString icon_color_hover = QStringLiteral("#dce1ec");
        QString icon_color_pressed = QStringLiteral("#edf0f5");
        QString icon_color_active = QStringLiteral("#f5f6f9");
        QString context_color = QStringLiteral("#568af2");
        QString text_foreground = QStringLiteral("#8a95aa");
        QString icon_path = {};
        corvane::Value is_active = false;
    };

    // `app_parent`: the application's main window (may be none).
    PyTitleButton(QWidget *app_parent, Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    QWidget *app_parent() const { return m_appParent; }
    bool is_active() const { return _is_active; }
    void set_active(bool is_active);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _set_stylesheet();
    QString currentIconColor() const;

    Options m_options;
    QPointer<QWidget> m_appParent;
    bool _is_active;
    QSvgRenderer *m_icon; // the icon at icon_path, parsed once
    corvane::OwnStyleSheet m_sheet;
};
