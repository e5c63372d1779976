#include "corvane/material/cardsheet.h"

#include "corvane/material/styles.h"
#include "corvane/material/widgetkit.h"

namespace corvane {

QString cardSheet(const QString &component, const QString &objectName, const Value &sx)
{
    const ThemePtr theme = useTheme();
    const Value root = theme->components.at(component).get(QStringLiteral("styles"))[QStringLiteral("root")];
    const QString root_qss = get_qss_style(root);
    const QString sx_qss = sxQss(sx, QString());
    return QLatin1String("\n                ") + idSelector(objectName) + QLatin1String(" {\n                    ")
        + root_qss + QLatin1String("\n                    ") + sx_qss
        + QLatin1String("\n                }\n            ");
}

} // namespace corvane
