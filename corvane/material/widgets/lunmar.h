#pragma once

#include "corvane/export.h"

#include <QRectF>

class QPainter;

namespace corvane {

// The marks of a check box, drawn by us in the theme's contrast colour of the primary tone
// (the colour a checked box is filled with).
class CORVANE_EXPORT CheckBoxIcon
{
public:
    enum class Mark { Accept, PartialAccept };

    static const CheckBoxIcon ACCEPT;         // the full check mark
    static const CheckBoxIcon PARTIAL_ACCEPT; // the bar of a partly checked box

    constexpr Mark mark() const { return m_mark; }
    // Draws the mark into `rect` with `painter`; the painter's state is left as it was.
    void render(QPainter *painter, const QRectF &rect) const;

    friend constexpr bool operator==(CheckBoxIcon a, CheckBoxIcon b) { return a.m_mark == b.m_mark; }

private:
    constexpr explicit CheckBoxIcon(Mark mark)
        : m_mark(mark)
    {
    }
    Mark m_mark;
};

inline constexpr CheckBoxIcon CheckBoxIcon::ACCEPT{CheckBoxIcon::Mark::Accept};
inline constexpr CheckBoxIcon CheckBoxIcon::PARTIAL_ACCEPT{CheckBoxIcon::Mark::PartialAccept};

} // namespace corvane
