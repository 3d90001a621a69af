#pragma once

#include "validator/validationrun.h"

#include <QString>

// The editor's current document as the validator reads it: the Text property of the editor's
// automation object on the session bus, asked anew for every run and waited for without a time
// limit (the editor may be busy). Meant to be called off the window's thread.
namespace Validator {

class AutomationDocument : public EditorDocument
{
public:
    // service: the editor's bus name; tests run their own.
    explicit AutomationDocument(const QString &service = QStringLiteral("Tagora.Simple"));
    Text currentText() override;

private:
    QString m_service;
};

} // namespace Validator
