/*
 * Holds the process-wide broker as a function-local static, built on the first Default() call.
 */
#include "engine/AsyncMessageBroker.h"

namespace engine {

AsyncMessageBroker::AsyncMessageBroker() = default;
AsyncMessageBroker::~AsyncMessageBroker() = default;

AsyncMessageBroker& AsyncMessageBroker::Default() {
  static AsyncMessageBroker broker;
  return broker;
}

}  // namespace engine
