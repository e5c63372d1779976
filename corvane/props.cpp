/*
 * Turns one row of a prop table into a validator: three public constructors delegate to the
 * private one, which calls _validate_param, while the unchecked one builds none.
 */
#include "corvane/props.h"

namespace corvane {

namespace prop {

Check::Check(Site site, QList<Kind> kinds, std::optional<List> valid, Predicate predicate)
    : m_validator(_validate_param(
        {.file_path = QString::fromUtf8(site.filePath),
         .param_name = QString::fromUtf8(site.param),
         .supported_signatures = std::move(kinds),
         .valid_values = std::move(valid),
         .validator = predicate,
         .where = QStringLiteral("%1._set_%2").arg(QLatin1String(site.className), QLatin1String(site.stem))}))
{
}

Check::Check(Site site, QList<Kind> kinds, NoCheck)
    : Check(site, std::move(kinds), std::nullopt, nullptr)
{
}

Check::Check(Site site, QList<Kind> kinds, const List &valid)
    : Check(site, std::move(kinds), valid, nullptr)
{
}

Check::Check(Site site, QList<Kind> kinds, Predicate predicate)
    : Check(site, std::move(kinds), std::nullopt, predicate)
{
}

// m_validator stays empty, so operator() accepts any value. The assertion catches a row that lists
// kinds beside `unchecked`, in builds with assertions on.
Check::Check(Site, QList<Kind> kinds, Unchecked)
{
    Q_ASSERT_X(kinds.isEmpty(), "corvane::prop::Check", "an unchecked prop lists no kinds");
}

} // namespace prop
} // namespace corvane
