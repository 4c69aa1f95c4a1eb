#pragma once

/// The booster buttons of the play scene "GamePlay": the step "stage.items" (order 330, after the stage
/// managers) adds under the root's "Bottom_UI" (world z 0) the holder "Item_Port_Set" with the five
/// buttons "Item_Rainbow", "Item_LongGuide", "Item_Hammer", "Item_Swatter" and "Item_Fireball" right
/// of the cannon (local z -320), each a round control that uses its booster, with its socket and icon
/// pictures and an Item_Setting over the children "Text_Number", "Text_Add" and "Lock_Img"; and the
/// hammer's dark layer "Hammer_BlackBG" (world z -20: in front of the board's bubbles, behind the
/// raised targets at -25; no collider, so it never takes the hammer's tap). The buttons, texts, badges,
/// holders and the dark layer are handed to the booster manager, the buttons to the effect manager.
struct ItemSceneSteps {
  /// Adds the step to the play scene's builder (once).
  static void Add();
};
