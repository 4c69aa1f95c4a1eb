/*
 * Builds the per-type field tables that let generic code copy a record to and from its wire
 * message without naming the members. Each Fields() hands out a span over a constant array, where
 * an element pairs a wire number with a pointer to a member. The serializer walks the span, looks
 * the number up in the message and goes through whichever member pointer is set. The numbers must
 * therefore match those of the message, and a member left out of its list would be neither written
 * nor read.
 */
#include "data/LocalDataRecords.h"

namespace Tarvello::LocalData {

// Field lists in declaration order, with their wire numbers.
#define F(R, n, f) FieldOf<R>(n, #f, &R::f)

// F(R, 1, spec_option) becomes FieldOf<R>(1, "spec_option", &R::spec_option). The member's type
// picks the constructor, so in this record, where the members are all int32_t, intField is set and
// textField stays null.
std::span<const FieldOf<DATA_VERSION_INFO>> DATA_VERSION_INFO::Fields() {
  using R = DATA_VERSION_INFO;
  // Static because a span does not own its elements: over a plain local array it would dangle as
  // soon as the function returned.
  static const FieldOf<R> f[] = {
      F(R, 1, spec_option),       F(R, 2, spec_game_map_m),      F(R, 3, spec_game_zone),
      F(R, 4, spec_honey_price),  F(R, 5, spec_item),            F(R, 6, spec_daily_reward),
      F(R, 7, spec_pet_m),        F(R, 8, spec_pet_level_m),     F(R, 9, spec_package_price_m),
      F(R, 10, spec_package_item_m), F(R, 11, spec_item_price_m)};
  return f;
}

std::span<const FieldOf<USER_INFO>> USER_INFO::Fields() {
  using R = USER_INFO;
  // Both kinds of member share one array: uid and message set textField, gid and ticket set
  // intField.
  static const FieldOf<R> f[] = {F(R, 1, uid),        F(R, 2, gid),       F(R, 3, star_point),
                                 F(R, 4, ticket),     F(R, 5, max_heart), F(R, 6, fb_credit),
                                 F(R, 7, like_app),   F(R, 8, start_unix_time), F(R, 9, message)};
  return f;
}

std::span<const FieldOf<SPEC_OPTION_ITEM>> SPEC_OPTION_ITEM::Fields() {
  using R = SPEC_OPTION_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, oid), F(R, 2, key), F(R, 3, value)};
  return f;
}

std::span<const FieldOf<SPEC_GAME_MAP_M_ITEM>> SPEC_GAME_MAP_M_ITEM::Fields() {
  using R = SPEC_GAME_MAP_M_ITEM;
  static const FieldOf<R> f[] = {
      F(R, 1, gid),           F(R, 2, balls),          F(R, 3, star_point_1),  F(R, 4, star_point_2),
      F(R, 5, star_point_3),  F(R, 6, star_reward_1),  F(R, 7, star_reward_2), F(R, 8, star_reward_3),
      F(R, 9, bgm_bid),       F(R, 10, map_data),      F(R, 11, cluster_count), F(R, 12, color_count),
      F(R, 13, pot_count),    F(R, 14, controller)};
  return f;
}

std::span<const FieldOf<SPEC_GAME_ZONE_ITEM>> SPEC_GAME_ZONE_ITEM::Fields() {
  using R = SPEC_GAME_ZONE_ITEM;
  // key_t_price is 7 and key_waiting_time is 6, so the numbers do not run in list order.
  // Renumbering them by position would put each text into the other's member without any error, as
  // both are Text.
  static const FieldOf<R> f[] = {F(R, 1, zid),          F(R, 2, z_reward),  F(R, 3, tid),
                                 F(R, 4, open_key_cnt), F(R, 5, key_price), F(R, 7, key_t_price),
                                 F(R, 6, key_waiting_time)};
  return f;
}

std::span<const FieldOf<SPEC_HONEY_PRICE_ITEM>> SPEC_HONEY_PRICE_ITEM::Fields() {
  using R = SPEC_HONEY_PRICE_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, hid),           F(R, 2, h_grp),        F(R, 3, honey),
                                 F(R, 4, price),         F(R, 5, discount_rate), F(R, 6, origin_honey),
                                 F(R, 7, image_url),     F(R, 8, on_sale)};
  return f;
}

std::span<const FieldOf<SPEC_ITEM_ITEM>> SPEC_ITEM_ITEM::Fields() {
  using R = SPEC_ITEM_ITEM;
  // The number, not the place in the list, ties a member to the wire. Giving a new member a number
  // already taken, such as 17, would make two members write to one message field, and the later
  // one set would win.
  static const FieldOf<R> f[] = {
      F(R, 1, iid),          F(R, 2, item_type),    F(R, 3, item_sort),   F(R, 4, unlock_star_point),
      F(R, 5, unlock_level), F(R, 6, item_name),    F(R, 7, desription),  F(R, 8, message),
      F(R, 9, suggest_msg),  F(R, 10, valid_time),  F(R, 11, price_type), F(R, 12, normal_price),
      F(R, 13, normal_cnt),  F(R, 14, sale_price),  F(R, 15, sale_cnt),   F(R, 16, img),
      F(R, 17, p_grp),       F(R, 18, onsale)};
  return f;
}

std::span<const FieldOf<SPEC_DAILY_REWARD_ITEM>> SPEC_DAILY_REWARD_ITEM::Fields() {
  using R = SPEC_DAILY_REWARD_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, dr_idx), F(R, 2, r_day), F(R, 3, r_type), F(R, 4, r_idx),
                                 F(R, 5, r_cnt)};
  return f;
}

std::span<const FieldOf<SPEC_PET_ITEM>> SPEC_PET_ITEM::Fields() {
  using R = SPEC_PET_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, p_idx),      F(R, 2, p_name),  F(R, 3, p_type),
                                 F(R, 4, max_lv),     F(R, 5, buy_honey), F(R, 6, buy_ticket),
                                 F(R, 7, is_open),    F(R, 8, is_free), F(R, 9, is_free_time)};
  return f;
}

std::span<const FieldOf<SPEC_PET_LEVEL_ITEM>> SPEC_PET_LEVEL_ITEM::Fields() {
  using R = SPEC_PET_LEVEL_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, pl_idx),          F(R, 2, p_idx),        F(R, 3, p_lv),
                                 F(R, 4, pl_skill_type),   F(R, 5, pl_skill_effect),
                                 F(R, 6, pl_upg_honey),    F(R, 7, pl_upg_ticket), F(R, 8, pl_desc)};
  return f;
}

std::span<const FieldOf<SPEC_PACKAGE_PRICE_ITEM>> SPEC_PACKAGE_PRICE_ITEM::Fields() {
  using R = SPEC_PACKAGE_PRICE_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, p_idx),      F(R, 2, price),         F(R, 3, ori_price),
                                 F(R, 4, sale_price), F(R, 5, discount_rate), F(R, 6, is_view)};
  return f;
}

std::span<const FieldOf<SPEC_PACKAGE_ITEM_M_ITEM>> SPEC_PACKAGE_ITEM_M_ITEM::Fields() {
  using R = SPEC_PACKAGE_ITEM_M_ITEM;
  static const FieldOf<R> f[] = {F(R, 1, pi_idx), F(R, 2, p_idx), F(R, 3, pi_type), F(R, 4, pi_iid),
                                 F(R, 5, pi_amount)};
  return f;
}

std::span<const FieldOf<SPEC_ITEM_PRICE_M_ITEM>> SPEC_ITEM_PRICE_M_ITEM::Fields() {
  using R = SPEC_ITEM_PRICE_M_ITEM;
  // Wire numbers count only within their own record type: p_idx is an int with number 1 here, but
  // a text with number 2 in SPEC_PACKAGE_ITEM_M_ITEM.
  static const FieldOf<R> f[] = {F(R, 1, p_idx),        F(R, 2, p_grp),      F(R, 3, price_type),
                                 F(R, 4, normal_price), F(R, 5, normal_cnt), F(R, 6, sale_price),
                                 F(R, 7, sale_cnt)};
  return f;
}

#undef F

}  // namespace Tarvello::LocalData
