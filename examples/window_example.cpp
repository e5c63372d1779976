// A frameless main window with a title bar: drag it by the bar, double-click the bar to
// maximise, use the caption buttons; the menu row switches the theme and opens a dialog.
//   window_example            starts the window
//   window_example --dialog   starts it with the dialog open
//   window_example --dark     starts it in the dark theme
//   window_example --smoke    opens the dialog, closes it and ends (exit code 0 when it closed)
//   window_example --shot F   saves the window with its open dialog over it to F, and ends
#include "corvane/application.h"
#include "corvane/hooks.h"
#include "corvane/material/dialog/lorvan.h"
#include "corvane/material/fenwor/fenwor.h"
#include "corvane/material/fenwor/ramsek.h"
#include "corvane/material/styles.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The application's side of dragging: a press on the window (or on a part of the title bar,
// which passes presses on) records where the drag begins.
class MainWindow : public QWidget
{
public:
    MainWindow() { setWindowFlags(Qt::FramelessWindowHint | Qt::Window); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        corvane::setDragPos(this, event->globalPosition().toPoint());
        QWidget::mousePressEvent(event);
    }
};

// The colours that follow the theme; the bar's dividers and menu buttons take theirs once, so
// they are chosen to read on both.
struct Look
{
    QString window, bar, text, muted, surface;
};

Look lookFor(bool dark)
{
    if (dark)
        return {"#1f2228", "#2b2f36", "#e8eaed", "#aab1bd", "#2b2f36"};
    return {"#ffffff", "rgb(249, 249, 249)", "#202124", "#5f6368", "#ffffff"};
}

// The dialog's content: a rounded surface with the look's text colour.
QString dialogSheet(const Look &look)
{
    return QStringLiteral("#centerWidget { background: %1; border-radius: 10px; } QLabel { color: %2; }")
        .arg(look.surface, look.text);
}

// Each dialog covers the window, which owns it; it goes once it has closed.
DialogBase *openDialog(QWidget *window, const Look &look)
{
    auto *dialog = new DialogBase(window);
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->widget->setFixedSize(360, 180);
    dialog->widget->setStyleSheet(dialogSheet(look));
    auto *layout = new QVBoxLayout(dialog->widget);
    layout->setContentsMargins(24, 20, 24, 20);
    auto *title = new QLabel("A dialog over a mask");
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    auto *body = new QLabel("It fades in when shown and out when closed.");
    body->setWordWrap(true);
    auto *close = new QPushButton("Close");
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->show();
    return dialog;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool withDialog = app.arguments().contains(QStringLiteral("--dialog"));
    const bool startDark = app.arguments().contains(QStringLiteral("--dark"));
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const qsizetype shotAt = app.arguments().indexOf(QStringLiteral("--shot"));
    const QString shot = shotAt > 0 ? app.arguments().value(shotAt + 1) : QString();
    QList<QPointer<DialogBase>> dialogs;

    MainWindow window;
    window.setObjectName("exampleWindow");
    window.setAttribute(Qt::WA_StyledBackground);
    window.resize(720, 440);
    corvane::setMainWindow(&window);

    Look look = lookFor(false);
    auto *barColour = new corvane::State(look.bar, &window);
    auto *name = new QLabel("  corvane \u2014 window frame example");

    TitleBar bar({.bgColor = barColour,
                  .div_color = "#8a9099",
                  .btn_bgColor_hover = "rgba(128, 128, 128, 0.2)",
                  .btn_bgColor_pressed = "rgba(128, 128, 128, 0.3)",
                  .icon_color = "#8a9099",
                  .icon_color_hover = "#1a73e8",
                  .icon_color_pressed = "#1a73e8",
                  .icon_color_active = "#1a73e8",
                  .radius = 0,
                  .children = name});
    bar.add_menus(corvane::List{
        corvane::Mapping{{"btn_icon", "icon_moon.svg"},
                         {"btn_id", "theme"},
                         {"btn_tooltip", "Switch the theme"},
                         {"is_active", false}},
        corvane::Mapping{{"btn_icon", "icon_info.svg"},
                         {"btn_id", "dialog"},
                         {"btn_tooltip", "Open a dialog"},
                         {"is_active", false}},
    });
    bar.set_title("corvane");
    bar._autorun_set_theme();

    auto *content = new QFrame;
    content->setObjectName("content");
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(32, 24, 32, 24);
    auto *heading = new QLabel("Frameless window");
    QFont hf = heading->font();
    hf.setPointSize(18);
    heading->setFont(hf);
    auto *text = new QLabel("Drag the title bar to move this window and double-click it to maximise or "
                            "restore. The buttons at the right minimise, maximise and close; the moon "
                            "switches the theme.");
    text->setWordWrap(true);
    auto *open = new QPushButton("Open a dialog");
    open->setFixedWidth(160);
    contentLayout->addWidget(heading);
    contentLayout->addWidget(text);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(open);
    contentLayout->addStretch();

    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&bar);
    layout->addWidget(content, 1);

    auto restyle = [&] {
        window.setStyleSheet(QStringLiteral("#exampleWindow, #content { background: %1; } QLabel { color: %2; }")
                                 .arg(look.window, look.text));
        name->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(look.muted));
        for (const QPointer<DialogBase> &d : dialogs)
            if (d)
                d->widget->setStyleSheet(dialogSheet(look));
    };
    restyle();

    QObject::connect(open, &QPushButton::clicked, &window, [&] { dialogs << openDialog(&window, look); });
    auto switchTheme = [&] {
        const bool dark = !corvane::useTheme()->palette.isDark();
        look = lookFor(dark);
        barColour->setValue(look.bar);
        corvane::setThemeMode(dark ? "dark" : "light");
        restyle();
    };
    QObject::connect(&bar, &TitleBar::released, &window, [&](PyTitleButton *button) {
        const QString id = button->options().btn_id.text();
        if (id == "dialog")
            dialogs << openDialog(&window, look);
        else if (id == "theme")
            switchTheme();
    });

    if (startDark)
        switchTheme();
    window.show();
    if (withDialog || smoke)
        dialogs << openDialog(&window, look);
    if (smoke) {
        DialogBase *dialog = dialogs.last();
        QObject::connect(
            dialog, &QDialog::accepted, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QTimer::singleShot(300, dialog, &QDialog::accept);
        QTimer::singleShot(5000, &app, [] { QCoreApplication::exit(1); });
    }
    if (!shot.isEmpty()) {
        // Once the dialog has faded in: the window, and each open dialog drawn over it where it is
        // (translucent, as a compositing window manager shows it).
        QTimer::singleShot(600, &app, [&] {
            QPixmap pixels = window.grab();
            QPainter painter(&pixels);
            for (const QPointer<DialogBase> &d : dialogs)
                if (d && d->isVisible())
                    painter.drawPixmap(d->geometry().topLeft() - window.geometry().topLeft(), d->grab());
            painter.end();
            QCoreApplication::exit(pixels.save(shot) ? 0 : 1);
        });
    }
    const int code = app.exec();
    for (const QPointer<DialogBase> &d : dialogs)
        delete d.data();
    return code;
}
