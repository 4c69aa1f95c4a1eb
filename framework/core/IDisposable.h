#pragma once

namespace Zorvane {

/// A service that releases what it holds when its lifecycle component is destroyed.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace Zorvane
