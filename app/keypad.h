// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QString>

// The on-screen keypad for a board or a touch screen: the ten digits, "Effacer" and "Valider",
// each key large enough for a child's finger. Its keys never take the focus, which stays in the
// answer field; each press reports the key of the keyboard that does the same.
class Keypad : public QFrame {
    Q_OBJECT

public:
    explicit Keypad(QWidget* parent = nullptr);

    static constexpr int kKeySize = 60;

signals:
    void keyPressed(int key, const QString& text);

private:
    void addKey(const QString& caption, QRect place, int key, const QString& text);
};
