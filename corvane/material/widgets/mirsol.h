#pragma once

#include "corvane/export.h"

#include <QLineEdit>

// The framework's single-line text editor: a QLineEdit in the theme's colours. Its sheet
// selects on the dynamic property "transparent": false (or unset) gives it the theme's paper
// background, true lets what lies behind it show through. It restyles at every theme change.
class CORVANE_EXPORT LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);

private:
    void restyle();
};
