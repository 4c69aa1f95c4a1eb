/*
 * Holds the broker's out-of-line special members and the process-wide instance, constructed on the
 * first Default() call.
 */
#include "engine/MessageBroker.h"

namespace engine {

MessageBroker::MessageBroker() = default;
MessageBroker::~MessageBroker() = default;

MessageBroker& MessageBroker::Default() {
  static MessageBroker broker;
  return broker;
}

}  // namespace engine
