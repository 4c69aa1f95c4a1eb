#pragma once
// The boss queen's animations.

class Queen {
 public:
  enum class Queen_AnimType { Default = 0, Success = 1, Fail = 2, Attack = 3 };
};
