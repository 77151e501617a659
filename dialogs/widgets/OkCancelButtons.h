// The OK and Cancel buttons at the end of a button row, OK the default button.
#pragma once

#include <QBoxLayout>
#include <QPushButton>

namespace quiv {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

inline OkCancelButtons addOkCancelButtons(QBoxLayout* row, QWidget* parent)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("btnok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), parent);
    cancel->setObjectName(QStringLiteral("btncancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel};
}

// A row of its own at the end of a dialog's layout: a stretch, then OK and Cancel.
inline OkCancelButtons addOkCancelRow(QBoxLayout* layout, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    layout->addLayout(row);
    return addOkCancelButtons(row, parent);
}

} // namespace quiv
