// A label in the bold face of the dialog's font, for headings inside a dialog.
#pragma once

#include <QFont>
#include <QLabel>

namespace quiv {

inline QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace quiv
