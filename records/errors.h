// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

inline const QString kFileNotFound = QStringLiteral("File not found");
inline const QString kAccessDenied = QStringLiteral("Access denied");
inline const QString kDiskFull = QStringLiteral("Disk Full");

// What went wrong, for a program that words its errors its own way.
enum class FaultKind {
    FileNotFound,
    AccessDenied,
    DiskFull,
    InvalidInteger,
    NotRegularFile, // a pipe, a device, a socket
    DanglingLink,
    LinkLoop,
    TooLarge,
    Other
};

// An error that a handler reports to the pupil in the error dialog; its message
// is shown as it stands, NUL characters and all.
class AppError : public std::runtime_error {
public:
    // The three file messages above name their fault; any other message is Other.
    explicit AppError(const QString& message)
        : AppError(message == kFileNotFound   ? FaultKind::FileNotFound
                   : message == kAccessDenied ? FaultKind::AccessDenied
                   : message == kDiskFull     ? FaultKind::DiskFull
                                              : FaultKind::Other,
                   message) {}
    // detail: the text at fault, for InvalidInteger.
    AppError(FaultKind kind, const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), text(message), fault(kind),
          faultDetail(detail) {}
    QString message() const { return text; }
    FaultKind kind() const { return fault; }
    QString detail() const { return faultDetail; }

private:
    QString text;
    FaultKind fault;
    QString faultDetail;
};
