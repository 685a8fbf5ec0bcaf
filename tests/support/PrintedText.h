#pragma once
// What a print command put on paper: the print goes to a PDF file, read back by pdftotext with
// its layout kept. For window tests (the printer belongs to the UI library).

#include "TestSupport.h"
#include "platform/Printer.h"

#include <QString>
#include <functional>

namespace velmora::test {

// Runs `print` with the printer writing to `pdf` and returns the printed text; empty when
// nothing could be read (the oracle has then failed the test).
inline QString PrintedText(const std::function<void()> &print, const QString &pdf)
{
    Printer::PrintToPdf(pdf);
    print();
    Printer::ResetToSystemDefault();
    const auto text = RunOracle(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return text ? QString::fromUtf8(*text) : QString();
}

} // namespace velmora::test
