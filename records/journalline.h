// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal.h"

#include <memory>

// Reads a journal's lines where they lie, one after the other, by the one set of line rules
// that the journal's reader and the class table's glance share. The lines of a series share
// their stamps: what one line checked serves the next.
class JournalLines {
public:
    // Starts after the header when the first line is one.
    explicit JournalLines(QByteArrayView bytes);
    ~JournalLines();
    JournalLines(const JournalLines&) = delete;
    JournalLines& operator=(const JournalLines&) = delete;

    bool atEnd() const { return p == end; }
    // Reads the next line into a new entry and moves past it; false, leaving the entry partly
    // filled, when the line is not well formed or was cut (has no LF).
    bool next(JournalEntry& entry);
    // As next, leaving the answer as typed out: its text is the costly part of an entry.
    bool skim(JournalEntry& entry);
    // The answer as typed on the line last read well formed; valid while the bytes are.
    QByteArrayView typed() const;

private:
    template <bool kKeepAnswer> bool read(JournalEntry& entry);

    struct State;
    const char* p;
    const char* end;
    std::unique_ptr<State> state;
};
