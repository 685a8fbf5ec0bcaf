#pragma once
// Message and input boxes on screen: the sink the program installs at start-up.

#include "platform/Messages.h"

namespace velmora {

class MessageBoxes final : public MessageSink {
public:
    MessageAnswer showMessage(const MessageRequest &request) override;
    std::optional<QString> askInput(const InputRequest &request) override;
};

} // namespace velmora
