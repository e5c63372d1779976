#pragma once

#include "corvane/export.h"
#include "corvane/value.h"

#include <QString>
#include <QStringView>

#include <optional>

class QWidget;

namespace corvane {

// The style sheet of a card part (CardHeader, CardContent): one rule for the part's object
// name, holding the "root" declarations of the theme entry `component` and, on the next line,
// the part's `sx` override as stored (see sxQss). The text, blanks and line breaks included:
//   "\n" + 16 blanks + "#" + name + " {\n" + 20 blanks + root + "\n" + 20 blanks + sx + "\n"
//   + 16 blanks + "}\n" + 12 blanks.
// Nothing when an sx callable destroyed the part (see sxFor): touch nothing of it then.
// Raises, as "<where>: ...", KeyError when the theme lacks the entry or its "root", and what
// the theme's styles or the sx raise.
CORVANE_EXPORT std::optional<QString> cardSheet(const QWidget *part, const QString &component, const Value &sx,
                                                QStringView where);

} // namespace corvane
