#pragma once
// What every fuzz target shares: a Qt core application, a message sink that answers every box
// at once (and counts them), and a scratch folder for readers that take a file name.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// Sets up the application (unless the target made one) and the silent sink once; call at the
// top of LLVMFuzzerTestOneInput.
void Initialise();

// The messages shown since the last call, and the count reset.
int TakeMessageCount();

// Writes the input to a file in the scratch folder (same name every time) and returns its path.
QString WriteInput(const uint8_t *data, size_t size, const QString &fileName);

// The scratch folder, removed at exit.
QString ScratchFolder();

// Stops the run as a finding (libFuzzer keeps the input) when an invariant does not hold.
void Require(bool condition);

} // namespace velmora::fuzz
