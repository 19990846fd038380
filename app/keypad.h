// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QPushButton;

// The on-screen keypad for a board or a touch screen: the ten digits, "Effacer" and "Valider",
// each key large enough for a child's finger. Its keys never take the focus, which stays in the
// answer field; each press reports the key of the keyboard that does the same. Its keys are laid
// out as large as its own size allows, in their proportions, centred.
class Keypad : public QFrame {
    Q_OBJECT

public:
    explicit Keypad(QWidget* parent = nullptr);

    // A key's side at the keypad's own size, in a window.
    static constexpr int kKeySize = 60;
    // Smaller, a child's finger would miss the key.
    static constexpr int kSmallestKeySize = 48;

    // Whether the keys type: enabled, or greyed while the answer field takes nothing.
    void setTyping(bool typing);
    // Only "Valider" takes presses, while a box waits for its answer.
    void setOnlyValidating(bool only);

    // Its size in a window.
    QSize sizeHint() const override;
    // The size at which its keys are at their smallest.
    QSize minimumSizeHint() const override;

signals:
    void keyPressed(int key, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Key {
        QPushButton* button;
        QRect place; // at the keypad's own size
        int fontSize;
    };

    void addKey(const QString& caption, QRect place, int key, const QString& text);
    void layOutKeys();

    void enableKeys();

    QList<Key> keys;
    bool typing = true;
    bool onlyValidating = false;
};
