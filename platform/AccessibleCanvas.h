#pragma once

#include <QAccessibleWidget>

class FormCanvas;

// A canvas as a screen reader sees it: its windowless controls that have a
// role, in creation order, then its child widgets.
class AccessibleCanvas : public QAccessibleWidget {
public:
    explicit AccessibleCanvas(FormCanvas* canvas);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The topmost: a child widget lies above every control.
    QAccessibleInterface* childAt(int x, int y) const override;

    // Lets Qt make this interface for every canvas; once is enough.
    static void install();

private:
    FormCanvas* canvas() const;
};
