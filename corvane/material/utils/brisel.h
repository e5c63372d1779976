#pragma once

#include "corvane/errors.h"
#include "corvane/export.h"
#include "corvane/value.h"

#include <QList>
#include <functional>
#include <optional>

namespace corvane {

// What a validated setter accepts. A State always passes; any other value must be of one of
// `supported_signatures`, among `valid_values` when given, and satisfy `validator` when given.
struct ParamSpec
{
    QString file_path;
    QString param_name;
    QList<Kind> supported_signatures;
    std::optional<List> valid_values = std::nullopt;
    std::function<bool(const Value &)> validator = nullptr;
    // The setter, as errors name it ("MenuItem._set_alignItems"); the file path when empty.
    QString where = {};
};

class CORVANE_EXPORT ParamValidator
{
public:
    explicit ParamValidator(ParamSpec spec);

    // Raises ValidationError (naming the widget and the prop) for a refused value.
    void check(const Value &value) const;
    bool accepts(const Value &value) const noexcept;
    const ParamSpec &spec() const { return m_spec; }

private:
    QString refusal(const Value &value) const;
    ParamSpec m_spec;
};

// Made once per validated setter, when its class is made (a widget's prop table makes them:
// corvane/props.h). A setter stays a member function that checks first, rather than a wrapped
// callable.
CORVANE_EXPORT ParamValidator _validate_param(ParamSpec spec);

} // namespace corvane
