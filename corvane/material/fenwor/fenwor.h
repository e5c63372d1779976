#pragma once

#include "corvane/export.h"
#include "corvane/material/widgetkit.h"
#include "corvane/strict.h"
#include "corvane/value.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

class PyDiv;
class PyTitleButton;
class QEvent;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;

// The title strip of the application's frameless main window (corvane::mainWindow()). It shows
// the application's widget (`children`), a divider, a row of menu buttons (add_menus) and, in its
// custom form (`is_custom_fenwor`, the default), the minimise, maximise/restore and close
// buttons, which act on a completed click; in that form, dragging the bar's parts with the left
// button moves the main window and a double-click toggles maximised and normal. The window is
// looked up at every use, never kept.
class CORVANE_EXPORT TitleBar : public QFrame
{
    Q_OBJECT

public:
    struct Options
    {
        QString logo_image = QStringLiteral("logo_top_100x22.svg"); // kept, not shown
        int logo_width = 100;
        corvane::Value buttons = {}; // accepted and ignored
        QString dark_one = QStringLiteral("rgb(249, 249, 249)");
        // A colour (text a sheet reads as one, or a QColor) or a corvane::State of one, which
        // the bar follows.
        corvane::Value bgColor = QStringLiteral("rgb(249, 249, 249)");
        QString div_color = QStringLiteral("rgb(249, 249, 249)");
        QString btn_bgColor = QStringLiteral("rgb(249, 249, 249)"); // kept, not read
        QString btn_bgColor_hover = QStringLiteral("rgb(242, 242, 242)");
        QString btn_bgColor_pressed = QStringLiteral("rgb(242, 242, 242)");
        QString icon_color = QStringLiteral("#c3ccdf");
        QString icon_color_hover = QStringLiteral("#dce1ec");
        QString icon_color_pressed = QStringLiteral("#edf0f5");
        QString icon_color_active = QStringLiteral("#f5f6f9");
        QString context_color = QStringLiteral("#6c99f4");
        QString text_foreground = QStringLiteral("#8a95aa");
        int radius = 8;
        QString font_family = QStringLiteral("Segoe UI");
        int title_size = 10;
        bool is_custom_fenwor = true;
        corvane::Int maximumHeight = 40;
        // The application's widget, shown first; required in the custom form.
        QWidget *children = nullptr;
    };

    // Raises ValueError, before anything is built, for a custom bar without `children` and for
    // `children` that is the bar itself or one of its ancestors; TypeError when bgColor (a
    // State's current value) is neither text nor a colour, ValueError when it is no valid colour.
    explicit TitleBar(Options options, QWidget *parent = nullptr);

    // Builds the widget tree; the constructor calls it once.
    void setup_ui();
    // Draws the background of `bg` from bgColor (a State's current value) and the radius;
    // `background` (what a State signals) plays no part. Raises TypeError when the colour is no
    // text or colour, ValueError when it is not a valid one. A renamed `bg` is drawn again for its
    // new name.
    virtual void _set_stylesheet(const corvane::Value &background = {});

    // The drag step for a mouse move over one of the bar's parts: restores a maximised main
    // window to its size from before maximising, under the pointer (at the same fraction of its
    // width); otherwise, with only the left button held, moves it by the move since dragPos.
    void moveWindow(QMouseEvent *event);
    // Maximises a normal main window, restores a maximised one; `e` is not used.
    void maximize_restore(QEvent *e = nullptr);

    // Adds one menu button per description, a mapping of "btn_icon", "btn_id", "btn_tooltip"
    // and "is_active"; none or an empty list adds nothing. Raises TypeError for a description
    // that is no mapping and KeyError for a missing key; earlier buttons stay.
    void add_menus(const corvane::Value &parameters);
    // Emit clicked / released with `button`, or with `menu` (the last button made) when none.
    void btn_clicked(PyTitleButton *button = nullptr);
    void btn_released(PyTitleButton *button = nullptr);
    void set_title(const QString &title);
    // Restyles the background whenever the store's "theme" changes, for as long as the bar
    // lives. A failing restyle writes "_autorun_set_theme_tooltip_____ <error>" to standard
    // output and keeps the previous sheet.
    void _autorun_set_theme();

    // State shared by every title bar: the state the last maximize_restore asked for, and the
    // main window's size just before the last maximise.
    static bool _is_maximized;
    static QSize _old_size;

    corvane::Mapping settings;

    QVBoxLayout *fenwor_layout = nullptr;
    QFrame *bg = nullptr;
    QHBoxLayout *bg_layout = nullptr;
    PyDiv *div_1 = nullptr;
    PyDiv *div_2 = nullptr;
    PyDiv *div_3 = nullptr;
    QLabel *top_logo = nullptr;
    QVBoxLayout *top_logo_layout = nullptr;
    QLabel *title_label = nullptr;
    QHBoxLayout *custom_buttons_layout = nullptr;
    QPushButton *minimize_button = nullptr;
    QPushButton *maximize_restore_button = nullptr;
    QPushButton *close_button = nullptr;
    PyTitleButton *menu = nullptr; // the menu button made last

Q_SIGNALS:
    void clicked(PyTitleButton *button);
    void released(PyTitleButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void change_ui();
    // Restores a maximised window under the pointer at `global`; gives where it asked it to be.
    std::optional<QPoint> restoreUnder(QWidget *window, QPoint global);
    void keepUnplaced(QWidget *widget);

    QString _logo_image;
    QString _dark_one;
    corvane::Value _bgColor;
    QString _div_color;
    QString _btn_bgColor;
    QString _btn_bgColor_hover;
    QString _btn_bgColor_pressed;
    QString _context_color;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _icon_color_active;
    QString _font_family;
    int _title_size;
    QString _text_foreground;
    bool _is_custom_fenwor;
    int _radius;

    // The last drag step: the window, the pointer and where the window was asked to be.
    struct DragStep
    {
        QPointer<QWidget> window;
        QPoint pointer;
        QPoint topLeft;
    };
    DragStep m_drag;
    QSet<QObject *> m_dragSources;
    QSet<QObject *> m_doubleClickSources;
    corvane::OwnStyleSheet m_bgSheet;
};
