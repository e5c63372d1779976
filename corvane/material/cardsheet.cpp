/*
 * Composes the one-rule style sheet of a card part from the theme's root style and the part's own
 * override. The theme is read first, so a missing entry raises before an sx callable has run.
 */
#include "corvane/material/cardsheet.h"

#include "corvane/errors.h"
#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"

#include <QWidget>

namespace corvane {

std::optional<QString> cardSheet(const QWidget *part, const QString &component, const Value &sx, QStringView where)
{
    return within(where, [&]() -> std::optional<QString> {
        const ThemePtr theme = useTheme();
        const Value root = theme->components.at(component).get(QStringLiteral("styles"))[QStringLiteral("root")];
        const QString root_qss = get_qss_style(root);
        const std::optional<QString> sx_qss = sxFor(part, sx, QString());
        if (!sx_qss)
            return std::nullopt;
        // The override follows the root declarations because the later of two equal properties
        // wins: "padding: 16px;" followed by "padding: 8px;" gives 8px.
        return QLatin1String("\n                ") + idSelector(part->objectName())
            + QLatin1String(" {\n                    ") + root_qss + QLatin1String("\n                    ") + *sx_qss
            + QLatin1String("\n                }\n            ");
    });
}

} // namespace corvane
