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

} // namespace quiv
