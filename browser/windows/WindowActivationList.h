// The application's open forms in the order they were last activated.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace quiv {

// Watches the activation of the application's top-level windows. A form is a
// visible top-level window or dialog with an object name; the one activated
// last comes first, forms never activated follow in the order they were made.
class WindowActivationList : public QObject {
    Q_OBJECT
public:
    explicit WindowActivationList(QObject* parent = nullptr);
    ~WindowActivationList() override;

    QList<QWidget*> forms() const;
    // The object names of forms, in their order.
    static QStringList namesOf(const QList<QWidget*>& forms);

    // Restores a minimised form and brings it to the front.
    static void bringToFront(QWidget& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isForm(const QWidget* widget);

    QList<QPointer<QWidget>> activated_;
};

} // namespace quiv
