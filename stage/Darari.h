#pragma once
#include <string_view>

/// The shooter character's animation kinds; each kind's name is also the name of the trigger of the
/// character's animator.
class Darari {
 public:
  enum class Darari_AnimType { Default = 0, Success = 1, Fail = 2, Finale = 3, Throw = 4, Bubbles5 = 5, Count = 6 };

  /// The kind's name ("Default" ... "Count"); "Unknown" outside the enumeration.
  static constexpr std::string_view Name(Darari_AnimType type) {
    switch (type) {
      case Darari_AnimType::Default: return "Default";
      case Darari_AnimType::Success: return "Success";
      case Darari_AnimType::Fail: return "Fail";
      case Darari_AnimType::Finale: return "Finale";
      case Darari_AnimType::Throw: return "Throw";
      case Darari_AnimType::Bubbles5: return "Bubbles5";
      case Darari_AnimType::Count: return "Count";
    }
    return "Unknown";
  }
};
