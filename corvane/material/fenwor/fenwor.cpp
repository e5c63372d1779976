#include "corvane/material/fenwor/fenwor.h"

#include "corvane/application.h"
#include "corvane/common/functions.h"
#include "corvane/common/oltrum.h"
#include "corvane/errors.h"
#include "corvane/hooks.h"
#include "corvane/host.h"
#include "corvane/material/fenwor/ramsek.h"
#include "corvane/material/fenwor/yelvin.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"
#include "corvane/props.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using corvane::Kind;
using corvane::Value;

namespace {

const QString minimizeIcon = QStringLiteral(":/fenwor/resource_corvane/fenwor/icon_minimize.svg");
const QString maximizeIcon = QStringLiteral(":/fenwor/resource_corvane/fenwor/icon_maximize.svg");
const QString restoreIcon = QStringLiteral(":/fenwor/resource_corvane/fenwor/icon_restore.svg");
const QString closeIcon = QStringLiteral(":/fenwor/resource_corvane/fenwor/icon_close.svg");

// The caption buttons' sheets: transparent, with a grey or (close) red hover. "border: none"
// keeps styles such as Fusion from drawing their bevel with the transparent brush, which shows
// as a black square.
QString captionSheet(const char *hoverBackground)
{
    return QStringLiteral("\n"
                          "            QPushButton  {\n"
                          "                background: transparent;\n"
                          "                border: none;\n"
                          "            }\n"
                          "            QPushButton:hover  {\n"
                          "                background: %1;\n"
                          "            }\n"
                          "        ")
        .arg(QLatin1String(hoverBackground));
}
const QString greyHoverSheet = captionSheet("rgb(237, 237, 237)");
const QString redHoverSheet = captionSheet("rgb(250, 192, 192)");

QIcon iconFrom(const QString &resource)
{
    QIcon icon;
    icon.addFile(resource, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

QPushButton *captionButton(const QString &resource, const QString &sheet, QWidget *owner)
{
    auto *button = new QPushButton(owner);
    button->setFixedSize(44, 44);
    button->setIcon(iconFrom(resource));
    button->setIconSize(QSize(12, 12));
    button->setStyleSheet(sheet);
    return button;
}

// Qt's sheet functions that corvane::toColor does not read: passed on as they stand.
bool otherSheetFunction(const QString &text)
{
    static const QRegularExpression function(QRegularExpression::anchoredPattern(
        QStringLiteral("\\s*(hsla?|hsva?|palette|qlineargradient|qradialgradient|qconicalgradient)\\s*\\(.*\\)\\s*")));
    return function.match(text).hasMatch();
}

// The background as sheet text: a colour, or text Qt reads as one.
QString colourText(const Value &colour)
{
    constexpr QStringView where = u"TitleBar._set_stylesheet";
    switch (colour.kind()) {
    case Kind::Text:
        if (corvane::toColor(colour.text()).isValid() || otherSheetFunction(colour.text()))
            return colour.text();
        throw corvane::ValueError(
            corvane::errorText(where, QStringLiteral("bgColor '%1' is not a colour").arg(colour.text())));
    case Kind::Colour:
        if (!colour.colour().isValid())
            throw corvane::ValueError(corvane::errorText(where, QStringLiteral("bgColor is not a valid colour")));
        return corvane::qssColor(colour.colour());
    default: throw corvane::kindError(where, "bgColor", "a colour text", colour);
    }
}

} // namespace

bool TitleBar::_is_maximized = false;
QSize TitleBar::_old_size;

TitleBar::TitleBar(Options options, QWidget *parent)
    : QFrame(parent)
{
    if (options.is_custom_fenwor && !options.children)
        throw corvane::ValueError(corvane::errorText(u"TitleBar", "a custom title bar needs its `children` widget"));
    if (options.children)
        corvane::checkAdoptable(this, options.children, u"TitleBar");

    settings = corvane::Settings().items;

    _logo_image = options.logo_image;
    _dark_one = options.dark_one;
    _bgColor = options.bgColor;
    _div_color = options.div_color;
    _btn_bgColor = options.btn_bgColor;
    _btn_bgColor_hover = options.btn_bgColor_hover;
    _btn_bgColor_pressed = options.btn_bgColor_pressed;
    _context_color = options.context_color;
    _icon_color = options.icon_color;
    _icon_color_hover = options.icon_color_hover;
    _icon_color_pressed = options.icon_color_pressed;
    _icon_color_active = options.icon_color_active;
    _font_family = options.font_family;
    _title_size = options.title_size;
    _text_foreground = options.text_foreground;
    _is_custom_fenwor = options.is_custom_fenwor;
    _radius = options.radius;

    setMaximumHeight(options.maximumHeight);
    setup_ui();
    // The menu row belongs to no widget until it is placed below: freed if anything before fails.
    std::unique_ptr<QHBoxLayout> unplacedRow(custom_buttons_layout);

    if (corvane::State *state = _bgColor.state()) {
        corvane::connectGuarded(state, &corvane::State::valueChanged, this, QStringLiteral("TitleBar bgColor"),
                                [this](const Value &v) { _set_stylesheet(v); });
        _set_stylesheet(state->value());
    } else if (!_bgColor.isNone()) {
        _set_stylesheet(_bgColor);
    }
    // The sheet selects the name of `bg`: renamed, it is drawn again for the new name. (The
    // theme plays no part in it; a theme change leaves the text as it is, which is not parsed
    // again.)
    if (!_bgColor.isNone())
        corvane::followLifecycle(bg,
                                 {.restyle = [this] { TitleBar::_set_stylesheet(); },
                                  .restyleWhere = QStringLiteral("TitleBar._set_stylesheet")});

    top_logo->setMinimumWidth(options.logo_width);
    top_logo->setMaximumWidth(options.logo_width);

    QWidget *children = options.children;
    if (_is_custom_fenwor) {
        for (QWidget *w :
             {static_cast<QWidget *>(top_logo), static_cast<QWidget *>(div_1), static_cast<QWidget *>(title_label),
              children, static_cast<QWidget *>(div_2), static_cast<QWidget *>(div_3)}) {
            w->installEventFilter(this);
            m_dragSources.insert(w);
            if (w != div_3)
                m_doubleClickSources.insert(w);
        }
    }

    if (children)
        bg_layout->addWidget(children);
    bg_layout->addWidget(div_2);

    // On a click completed over the button (or its keyboard activation): a press dragged off
    // the button and released elsewhere does nothing.
    connect(minimize_button, &QPushButton::clicked, this, [] {
        if (QWidget *window = corvane::mainWindow())
            window->showMinimized();
    });
    connect(maximize_restore_button, &QPushButton::clicked, this, [this] { maximize_restore(); });
    connect(close_button, &QPushButton::clicked, this, [] {
        if (QWidget *window = corvane::mainWindow())
            window->close();
    });

    bg_layout->addLayout(unplacedRow.release());
    if (_is_custom_fenwor) {
        bg_layout->addWidget(minimize_button);
        bg_layout->addWidget(maximize_restore_button);
        bg_layout->addWidget(close_button);
    } else {
        keepUnplaced(minimize_button);
        keepUnplaced(maximize_restore_button);
        keepUnplaced(close_button);
    }
    keepUnplaced(top_logo);
    keepUnplaced(div_1);
    keepUnplaced(title_label);
    keepUnplaced(div_3);
}

void TitleBar::setup_ui()
{
    // Every widget made here has a Qt parent from the start, so that the ones the bar never
    // places are destroyed with it too: `bg` for the divider and the caption buttons, which are
    // placed there (made elsewhere, each would be styled again when moved in), the bar for the
    // others; placing one of those moves it into `bg`.
    fenwor_layout = new QVBoxLayout(this);
    fenwor_layout->setContentsMargins(0, 0, 0, 0);

    bg = new QFrame(this);
    bg->setObjectName(corvane::uuidName());
    // Drawn before its children are made in it: a sheet set later would style each of them
    // again. (The constructor applies the same text, which is not parsed again.)
    if (!_bgColor.isNone())
        TitleBar::_set_stylesheet();

    bg_layout = new QHBoxLayout(bg);
    bg_layout->setContentsMargins(0, 0, 0, 0);
    bg_layout->setSpacing(0);

    div_1 = new PyDiv(_div_color, this);
    div_2 = new PyDiv(_div_color, bg);
    div_3 = new PyDiv(_div_color, this);

    top_logo = new QLabel(this);
    top_logo_layout = new QVBoxLayout(top_logo);
    top_logo_layout->setContentsMargins(0, 0, 0, 0);

    title_label = new QLabel(this);
    title_label->setAlignment(Qt::AlignVCenter);
    title_label->setStyleSheet(QStringLiteral("font: %1pt \"%2\"").arg(_title_size).arg(_font_family));

    custom_buttons_layout = new QHBoxLayout();
    custom_buttons_layout->setContentsMargins(0, 0, 0, 0);
    custom_buttons_layout->setSpacing(3);

    minimize_button = captionButton(minimizeIcon, greyHoverSheet, bg);
    maximize_restore_button = captionButton(restoreIcon, greyHoverSheet, bg);
    close_button = captionButton(closeIcon, redHoverSheet, bg);

    fenwor_layout->addWidget(bg);
}

void TitleBar::keepUnplaced(QWidget *widget)
{
    // Owned by the bar but in no layout: hidden, so that it never shows at the bar's corner.
    widget->hide();
}

void TitleBar::_set_stylesheet(const Value &)
{
    const QString colour = colourText(_bgColor.current());
    m_bgSheet.apply(bg,
                    QStringLiteral("\n"
                                   "                %1 {\n"
                                   "                    background-color: %2;\n"
                                   "                    border-radius: %3px;\n"
                                   "                }\n"
                                   "            ")
                        .arg(corvane::idSelector(bg->objectName()), colour)
                        .arg(_radius));
}

void TitleBar::moveWindow(QMouseEvent *event)
{
    // Without a main window, or before the application has set dragPos, there is nothing to move.
    QWidget *window = corvane::mainWindow();
    if (!window)
        return;
    const QPoint global = event->globalPosition().toPoint();
    std::optional<QPoint> placed;
    if (window->isMaximized())
        placed = restoreUnder(window, global);
    if (event->buttons() != Qt::LeftButton)
        return;
    if (!placed) {
        const std::optional<QPoint> from = corvane::dragPos(window);
        if (!from)
            return;
        // A window manager reports each move some time after it was asked for: within one drag,
        // each step goes on from where the last one asked the window to be, not from a position
        // that may still be an older one.
        const bool sameDrag = m_drag.window == window && m_drag.pointer == *from;
        placed = (sameDrag ? m_drag.topLeft : window->pos()) + global - *from;
        window->move(*placed);
    }
    m_drag = {window, global, *placed};
    corvane::setDragPos(window, global);
    event->accept();
}

std::optional<QPoint> TitleBar::restoreUnder(QWidget *window, QPoint global)
{
    // A window manager applies the restore some time after showNormal(): placed by a move alone,
    // the window would keep its maximised size. Its whole normal geometry is asked for at once,
    // so that it comes back at its size from before maximising, with the pointer at the same
    // fraction of its width and the same depth into the bar as before.
    const QRect maximised = window->geometry();
    QSize size = window->normalGeometry().size();
    if (size.isEmpty())
        size = _old_size;
    maximize_restore();
    if (size.isEmpty() || maximised.width() <= 0)
        return std::nullopt;
    const double fraction = double(global.x() - maximised.x()) / maximised.width();
    const QPoint topLeft(global.x() - qRound(fraction * size.width()), maximised.y());
    window->setGeometry(QRect(topLeft, size));
    return topLeft;
}

void TitleBar::maximize_restore(QEvent *)
{
    QWidget *window = corvane::mainWindow();
    if (!window)
        return;
    // Chosen from the window's own state; the flag is written before the window changes.
    if (window->isMaximized()) {
        _is_maximized = false;
        window->showNormal();
    } else {
        _is_maximized = true;
        _old_size = QSize(window->width(), window->height());
        window->showMaximized();
    }
    change_ui();
}

void TitleBar::change_ui()
{
    maximize_restore_button->setIcon(iconFrom(_is_maximized ? restoreIcon : maximizeIcon));
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    // Routed events stop here: they no longer reach the watched widget's own handler.
    if (event->type() == QEvent::MouseMove && m_dragSources.contains(watched)) {
        moveWindow(static_cast<QMouseEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && m_doubleClickSources.contains(watched)) {
        maximize_restore(event);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TitleBar::add_menus(const Value &parameters)
{
    corvane::within(u"TitleBar.add_menus", [&] {
        if (parameters.isNone())
            return;
        if (!parameters.is(Kind::List))
            throw corvane::kindError(u"TitleBar.add_menus", "parameters", "a list of mappings", parameters);
        const corvane::List &descriptions = parameters.list();
        if (descriptions.isEmpty())
            return;
        for (const Value &description : descriptions) {
            if (!description.is(Kind::Mapping))
                throw corvane::kindError(u"TitleBar.add_menus", "a menu description", "a mapping", description);
            const corvane::Mapping &m = description.mapping();
            const Value icon = m.at(QStringLiteral("btn_icon"));
            if (!icon.is(Kind::Text))
                throw corvane::kindError(u"TitleBar.add_menus", "btn_icon", "text", icon);
            const QString icon_path = corvane::Functions::set_svg_icon(icon.text());
            const Value btn_id = m.at(QStringLiteral("btn_id"));
            const Value btn_tooltip = m.at(QStringLiteral("btn_tooltip"));
            const Value is_active = m.at(QStringLiteral("is_active"));

            auto *button = new PyTitleButton(corvane::mainWindow(),
                                             {.btn_id = btn_id,
                                              .tooltip_text = btn_tooltip,
                                              .dark_one = _dark_one,
                                              .bgColor = _bgColor,
                                              .bgColor_hover = _btn_bgColor_hover,
                                              .bgColor_pressed = _btn_bgColor_pressed,
                                              .icon_color = _icon_color,
                                              .icon_color_hover = _icon_color_hover,
                                              .icon_color_pressed = _icon_color_pressed,
                                              .icon_color_active = _icon_color_active,
                                              .context_color = _context_color,
                                              .text_foreground = _text_foreground,
                                              .icon_path = icon_path,
                                              .is_active = is_active});
            menu = button;
            // Each button reports itself, whichever was made last.
            connect(button, &QPushButton::clicked, this, [this, button] { btn_clicked(button); });
            connect(button, &QPushButton::released, this, [this, button] { btn_released(button); });
            custom_buttons_layout->addWidget(button);
        }
        if (_is_custom_fenwor) {
            custom_buttons_layout->removeWidget(div_3);
            custom_buttons_layout->addWidget(div_3);
            div_3->show();
        }
    });
}

void TitleBar::btn_clicked(PyTitleButton *button)
{
    Q_EMIT clicked(button ? button : menu);
}

void TitleBar::btn_released(PyTitleButton *button)
{
    Q_EMIT released(button ? button : menu);
}

void TitleBar::set_title(const QString &title)
{
    title_label->setText(title);
}

void TitleBar::_autorun_set_theme()
{
    corvane::store()->autorun([](const corvane::Mapping &state) { return state.value(QStringLiteral("theme")); }, this,
                              [this](const Value &) {
                                  try {
                                      _set_stylesheet();
                                  } catch (const std::exception &e) {
                                      std::printf("_autorun_set_theme_tooltip_____ %s\n", e.what());
                                      std::fflush(stdout);
                                  } catch (...) {
                                      std::printf("_autorun_set_theme_tooltip_____ unknown error\n");
                                      std::fflush(stdout);
                                  }
                              });
}

CORVANE_MODULE(fenwor, "corvane.material.fenwor.fenwor")
{
    corvane::host::requireAll({{"corvane.material.styles", {"useTheme"}},
                               {"corvane.hooks", {"State"}},
                               {"corvane.common.functions", {"Functions", "store"}},
                               {"corvane.common.oltrum", {"Settings"}},
                               {"corvane.material.fenwor.yelvin", {"PyDiv"}},
                               {"corvane.material.fenwor.ramsek", {"PyTitleButton"}}});
    module.addClass<TitleBar>();
}
