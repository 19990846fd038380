#pragma once

#include <QString>
#include <stdexcept>

// An error that a handler reports to the pupil in the error dialog; its message
// is shown as it stands, NUL characters and all.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString message() const { return text; }

private:
    QString text;
};

inline const QString kFileNotFound = QStringLiteral("File not found");
inline const QString kAccessDenied = QStringLiteral("Access denied");
inline const QString kDiskFull = QStringLiteral("Disk Full");
