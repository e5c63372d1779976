/*
 * Checks a value against a ParamSpec in a fixed order: kind, listed values, then the caller's
 * predicate. refusal() does the work and gives the reason as text, empty meaning accepted; check()
 * turns that text into a ValidationError and accepts() into a bool.
 */
#include "corvane/material/utils/brisel.h"

#include "corvane/host.h"

namespace corvane {

ParamValidator::ParamValidator(ParamSpec spec)
    : m_spec(std::move(spec))
{
}

QString ParamValidator::refusal(const Value &value) const
{
    // What the State holds is not looked at here.
    if (value.isState())
        return QString();
    if (!m_spec.supported_signatures.contains(value.kind())) {
        QStringList kinds;
        for (Kind k : m_spec.supported_signatures)
            kinds << kindName(k);
        return QStringLiteral("%1 is of kind %2, expected %3")
            .arg(value.repr(), kindName(value.kind()), kinds.join(QStringLiteral(" | ")));
    }
    if (m_spec.valid_values) {
        bool found = false;
        // The kinds must match too, so a value that compares equal to a listed one across kinds is
        // still refused. An empty list refuses every value that gets here.
        for (const Value &allowed : *m_spec.valid_values)
            found = found || (allowed == value && allowed.kind() == value.kind());
        if (!found) {
            QStringList allowed;
            for (const Value &v : *m_spec.valid_values)
                allowed << v.repr();
            return QStringLiteral("%1 is not one of %2").arg(value.repr(), allowed.join(QStringLiteral(", ")));
        }
    }
    // Runs last, so the predicate may rely on the kind being a supported one.
    if (m_spec.validator && !m_spec.validator(value))
        return QStringLiteral("%1 is refused by the validator").arg(value.repr());
    return QString();
}

bool ParamValidator::accepts(const Value &value) const noexcept
{
    try {
        return refusal(value).isEmpty();
    } catch (...) {
        // A predicate that throws counts as a refusal here; through check() its exception reaches
        // the caller.
        return false;
    }
}

void ParamValidator::check(const Value &value) const
{
    const QString why = refusal(value);
    if (!why.isEmpty())
        throw ValidationError(m_spec.file_path, m_spec.param_name, why, m_spec.where);
}

ParamValidator _validate_param(ParamSpec spec)
{
    return ParamValidator(std::move(spec));
}

namespace {
const bool registered =
    host::registerNames(QStringLiteral("corvane.material.utils.brisel"), {QStringLiteral("_validate_param")});
} // namespace

} // namespace corvane
