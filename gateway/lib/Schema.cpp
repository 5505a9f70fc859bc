#include "gateway/lib/Schema.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/Orders.h"

#include <string>

namespace gw {

bool Schema::isCurrent(Database& db) {
    bool empty = db.integer("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'") == 0;
    return empty || db.integer("PRAGMA user_version") == version;
}

void Schema::create(Database& db) {
    db.exec("PRAGMA user_version = " + std::to_string(version));
    db.exec(R"SQL(
CREATE TABLE IF NOT EXISTS cities (
  id INTEGER PRIMARY KEY, partner_id INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, code TEXT NOT NULL,
  prefix_name TEXT NOT NULL DEFAULT '', whole_name TEXT NOT NULL DEFAULT '', support_vuz INTEGER NOT NULL DEFAULT 0,
  is_open INTEGER NOT NULL DEFAULT 1, province_id INTEGER NOT NULL DEFAULT 0, latitude REAL NOT NULL DEFAULT 0,
  longitude REAL NOT NULL DEFAULT 0, delivery_fee TEXT NOT NULL DEFAULT '0.00',
  delivery_threshold TEXT NOT NULL DEFAULT '0.00');
CREATE TABLE IF NOT EXISTS communities (
  id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL, title TEXT NOT NULL, address TEXT NOT NULL DEFAULT '',
  property_phone TEXT NOT NULL DEFAULT '', property_name TEXT NOT NULL DEFAULT '', stewardurl TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '', headpic TEXT NOT NULL DEFAULT '', launchpic TEXT NOT NULL DEFAULT '',
  hasCommunityInfo INTEGER NOT NULL DEFAULT 1, lati REAL NOT NULL DEFAULT 0, longi REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS community_parts (
  id INTEGER PRIMARY KEY, community_id INTEGER NOT NULL, name TEXT NOT NULL, buildings INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS pois (
  id INTEGER PRIMARY KEY, poi TEXT NOT NULL UNIQUE, name TEXT NOT NULL, type TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '', tel TEXT NOT NULL DEFAULT '', pcode TEXT NOT NULL DEFAULT '',
  pname TEXT NOT NULL DEFAULT '', city_code TEXT NOT NULL DEFAULT '', city_name TEXT NOT NULL DEFAULT '',
  adcode TEXT NOT NULL DEFAULT '', adname TEXT NOT NULL DEFAULT '', lati REAL NOT NULL, longi REAL NOT NULL,
  community_id INTEGER NOT NULL DEFAULT 0, support_delivery INTEGER NOT NULL DEFAULT 0,
  is_community INTEGER NOT NULL DEFAULT 0, is_express INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS partners (
  id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL, group_id INTEGER NOT NULL DEFAULT 1, title TEXT NOT NULL,
  jieshao TEXT NOT NULL DEFAULT '', shijian TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '',
  mobile TEXT NOT NULL DEFAULT '', service_mobile TEXT NOT NULL DEFAULT '', image TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '', lati REAL NOT NULL DEFAULT 0, longi REAL NOT NULL DEFAULT 0,
  delivery_fee TEXT NOT NULL DEFAULT '0.00', delivery_begin_money TEXT NOT NULL DEFAULT '0.00',
  delivery_end_money TEXT NOT NULL DEFAULT '100000.00', delivery_hours INTEGER NOT NULL DEFAULT 1,
  sale_time_begin INTEGER NOT NULL DEFAULT 0, sale_time_end INTEGER NOT NULL DEFAULT 0,
  interval_time INTEGER NOT NULL DEFAULT 30, tohome TEXT NOT NULL DEFAULT 'N', vuz INTEGER NOT NULL DEFAULT 0,
  delivery_days INTEGER NOT NULL DEFAULT 2, cartable INTEGER NOT NULL DEFAULT 1,
  support_shelf INTEGER NOT NULL DEFAULT 0, partner_type INTEGER NOT NULL DEFAULT 0,
  is_top INTEGER NOT NULL DEFAULT 0, sale INTEGER NOT NULL DEFAULT 0, pv INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS partner_communities (
  partner_id INTEGER NOT NULL, community_id INTEGER NOT NULL, PRIMARY KEY (partner_id, community_id));
CREATE TABLE IF NOT EXISTS categories (
  id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL DEFAULT 0, partner_id INTEGER NOT NULL, name TEXT NOT NULL,
  icon TEXT NOT NULL DEFAULT '', slogan TEXT NOT NULL DEFAULT '', display_type INTEGER NOT NULL DEFAULT 1,
  sort_order INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS teams (
  id INTEGER PRIMARY KEY, partner_id INTEGER NOT NULL, category_id INTEGER NOT NULL DEFAULT 0,
  group_id INTEGER NOT NULL DEFAULT 1, title TEXT NOT NULL, title2 TEXT NOT NULL DEFAULT '',
  need_book TEXT NOT NULL DEFAULT 'N', summary TEXT NOT NULL DEFAULT '', team_price TEXT NOT NULL,
  market_price TEXT NOT NULL, max_number INTEGER NOT NULL, now_number INTEGER NOT NULL DEFAULT 0,
  image0 TEXT NOT NULL DEFAULT '', images TEXT NOT NULL DEFAULT '[]', tag INTEGER NOT NULL DEFAULT 0,
  use_rule TEXT NOT NULL DEFAULT '', begin_time INTEGER NOT NULL, expire_time INTEGER NOT NULL,
  end_time INTEGER NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, tohome TEXT NOT NULL DEFAULT 'N',
  pv INTEGER NOT NULL DEFAULT 0, presale INTEGER NOT NULL DEFAULT 0, taguser INTEGER NOT NULL DEFAULT 0,
  taggroup INTEGER NOT NULL DEFAULT 0, new_user_only INTEGER NOT NULL DEFAULT 0,
  peisong_shijian TEXT NOT NULL DEFAULT '', display_number INTEGER NOT NULL DEFAULT 0,
  image6 TEXT NOT NULL DEFAULT '', vuz INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 0,
  url TEXT NOT NULL DEFAULT '', code TEXT NOT NULL DEFAULT '', perunit TEXT NOT NULL DEFAULT '',
  column_id INTEGER NOT NULL DEFAULT 0, team_tag_value TEXT NOT NULL DEFAULT '',
  support_express INTEGER NOT NULL DEFAULT 0, day_amount INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS team_operations (
  team_id INTEGER PRIMARY KEY, day_amount INTEGER NOT NULL DEFAULT 0, total_amount INTEGER NOT NULL DEFAULT 0,
  activity_url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS columns (
  id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL, title TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS topics (
  id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL, title TEXT NOT NULL, sub_title TEXT NOT NULL DEFAULT '',
  pic TEXT NOT NULL DEFAULT '', sort_order INTEGER NOT NULL DEFAULT 0, display_type INTEGER NOT NULL DEFAULT 0,
  sub_pic TEXT NOT NULL DEFAULT '', url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS topic_teams (
  topic_id INTEGER NOT NULL, team_id INTEGER NOT NULL, PRIMARY KEY (topic_id, team_id));
CREATE TABLE IF NOT EXISTS banners (
  id INTEGER PRIMARY KEY, place TEXT NOT NULL, city_id INTEGER NOT NULL DEFAULT 0,
  block_id INTEGER NOT NULL DEFAULT 0, url TEXT NOT NULL DEFAULT '', pic TEXT NOT NULL DEFAULT '',
  sub_pic TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '', sub_title TEXT NOT NULL DEFAULT '',
  display_type INTEGER NOT NULL DEFAULT 0, version INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 0,
  sort_order INTEGER NOT NULL DEFAULT 0, summary TEXT NOT NULL DEFAULT '', partner_id INTEGER NOT NULL DEFAULT 0,
  team_ids TEXT NOT NULL DEFAULT '[]');
CREATE TABLE IF NOT EXISTS prefectrues (
  id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL, title TEXT NOT NULL, subTitle TEXT NOT NULL DEFAULT '',
  color TEXT NOT NULL DEFAULT '', sort_order INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS tabs (
  position INTEGER PRIMARY KEY, tab TEXT NOT NULL, title TEXT NOT NULL DEFAULT '',
  normal_pic TEXT NOT NULL DEFAULT '', active_pic TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS app_versions (
  id INTEGER PRIMARY KEY, version TEXT NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,
  forceupdate TEXT NOT NULL DEFAULT 'N', url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS coupons (
  id INTEGER PRIMARY KEY, amount TEXT NOT NULL, type INTEGER NOT NULL, threshold INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL DEFAULT '', partner_id INTEGER NOT NULL DEFAULT 0, available_time INTEGER NOT NULL,
  expire INTEGER NOT NULL, origin TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS user_coupons (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, coupon_id INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stewards (
  id INTEGER PRIMARY KEY, community_id INTEGER NOT NULL, name TEXT NOT NULL, mobile TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '', gender TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS notices (
  id INTEGER PRIMARY KEY, community_id INTEGER NOT NULL, type TEXT NOT NULL, title TEXT NOT NULL,
  txts TEXT NOT NULL DEFAULT '', create_time INTEGER NOT NULL, steward_id INTEGER NOT NULL DEFAULT 0,
  images TEXT NOT NULL DEFAULT '[]');
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY, mobile TEXT NOT NULL UNIQUE, password_salt TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL DEFAULT '', verified INTEGER NOT NULL DEFAULT 1, realname TEXT NOT NULL DEFAULT '',
  nickname TEXT NOT NULL DEFAULT '', openid_app TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '',
  gender TEXT NOT NULL DEFAULT '', community_id INTEGER NOT NULL DEFAULT 0,
  has_pay INTEGER NOT NULL DEFAULT 0, create_time INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS coin_entries (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, amount INTEGER NOT NULL, title TEXT NOT NULL DEFAULT '',
  order_id INTEGER NOT NULL DEFAULT 0, create_time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS coin_entries_user ON coin_entries (user_id);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sign_in_events (
  kind TEXT NOT NULL, subject TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sign_in_events_subject ON sign_in_events (kind, subject, at);
-- What every shop list reads: the shops in their overall order (pinned, then the best-selling), their first
-- coupon and whether the caller holds it, and each shop's first goods in display order.
CREATE INDEX IF NOT EXISTS partners_order ON partners (is_top DESC, sale DESC, id);
CREATE INDEX IF NOT EXISTS coupons_partner ON coupons (partner_id, id);
CREATE INDEX IF NOT EXISTS user_coupons_user ON user_coupons (user_id, coupon_id);
CREATE INDEX IF NOT EXISTS teams_partner ON teams (partner_id, sort_order, id);
CREATE TABLE IF NOT EXISTS sms_codes (
  mobile TEXT NOT NULL, sms_type TEXT NOT NULL, code TEXT NOT NULL, expires INTEGER NOT NULL,
  wrong_tries INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (mobile, sms_type));
CREATE TABLE IF NOT EXISTS parcels (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, community_id INTEGER NOT NULL, create_time INTEGER NOT NULL,
  delivered_time INTEGER NOT NULL DEFAULT 0, expect_time INTEGER NOT NULL DEFAULT 0, express TEXT NOT NULL,
  address TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT 'waiting', steward_mobile TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '', mobile TEXT NOT NULL DEFAULT '', tohome TEXT NOT NULL DEFAULT 'N',
  intro TEXT NOT NULL DEFAULT '', trackno TEXT NOT NULL DEFAULT '', poi TEXT NOT NULL DEFAULT '',
  express_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY, to_user_id INTEGER NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL, type TEXT NOT NULL DEFAULT 'system', state TEXT NOT NULL DEFAULT '',
  order_id INTEGER NOT NULL DEFAULT 0, unread INTEGER NOT NULL DEFAULT 1, url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, content TEXT NOT NULL, create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS expresses (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, community_id INTEGER NOT NULL, name TEXT NOT NULL,
  mobile TEXT NOT NULL, express TEXT NOT NULL, part TEXT NOT NULL DEFAULT '', building TEXT NOT NULL DEFAULT '',
  unit INTEGER NOT NULL DEFAULT 0, room INTEGER NOT NULL DEFAULT 0, express_type INTEGER NOT NULL DEFAULT 0,
  poi TEXT NOT NULL DEFAULT '', create_time INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS group_settings (
  id INTEGER PRIMARY KEY, team_id INTEGER NOT NULL, user_id INTEGER NOT NULL DEFAULT 0,
  is_collection INTEGER NOT NULL DEFAULT 0, day_begin_time INTEGER NOT NULL DEFAULT 0,
  day_end_time INTEGER NOT NULL DEFAULT 0, begin_time INTEGER NOT NULL, expire_time INTEGER NOT NULL,
  person_quantity TEXT NOT NULL, user_open_max INTEGER NOT NULL DEFAULT 0, create_time INTEGER NOT NULL,
  city_names TEXT NOT NULL DEFAULT '[]');
CREATE TABLE IF NOT EXISTS group_buys (
  id INTEGER PRIMARY KEY, setting_id INTEGER NOT NULL, organizer_id INTEGER NOT NULL,
  create_time INTEGER NOT NULL, expire_time INTEGER NOT NULL, expect_time INTEGER NOT NULL DEFAULT 0,
  expect_end_time INTEGER NOT NULL DEFAULT 0, express_id INTEGER NOT NULL DEFAULT 0,
  is_collection INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, partner_id INTEGER NOT NULL, order_md5 TEXT NOT NULL DEFAULT '',
  state TEXT NOT NULL, price TEXT NOT NULL DEFAULT '0.00', delivery_fee TEXT NOT NULL DEFAULT '0.00',
  hongbao_id INTEGER NOT NULL DEFAULT 0, hongbao_amount TEXT NOT NULL DEFAULT '0.00',
  tohome TEXT NOT NULL DEFAULT 'N', vuz INTEGER NOT NULL DEFAULT 0, is_express INTEGER NOT NULL DEFAULT 0,
  express_id INTEGER NOT NULL DEFAULT 0, expect_time INTEGER NOT NULL DEFAULT 0,
  expect_end_time INTEGER NOT NULL DEFAULT 0, order_message TEXT NOT NULL DEFAULT '',
  service TEXT NOT NULL DEFAULT 'alipay', coupon TEXT NOT NULL DEFAULT '', score TEXT NOT NULL DEFAULT '0',
  scorereturn TEXT NOT NULL DEFAULT '0', refund_amount TEXT NOT NULL DEFAULT '0.00',
  refund_reason TEXT NOT NULL DEFAULT '', refund_desc TEXT NOT NULL DEFAULT '',
  refund_images TEXT NOT NULL DEFAULT '', refund_request_reason INTEGER NOT NULL DEFAULT 0, hasdistribution INTEGER NOT NULL DEFAULT 0,
  groupbuy_id INTEGER NOT NULL DEFAULT 0, setting_id INTEGER NOT NULL DEFAULT 0,
  expire_time INTEGER NOT NULL DEFAULT 0, create_time INTEGER NOT NULL DEFAULT 0,
  pay_time INTEGER NOT NULL DEFAULT 0, cancel_time INTEGER NOT NULL DEFAULT 0,
  consume_time INTEGER NOT NULL DEFAULT 0, delivering_time INTEGER NOT NULL DEFAULT 0,
  delivering2_time INTEGER NOT NULL DEFAULT 0, delivered_time INTEGER NOT NULL DEFAULT 0,
  refundreq_time INTEGER NOT NULL DEFAULT 0, refunddeny_time INTEGER NOT NULL DEFAULT 0,
  arbitrating_time INTEGER NOT NULL DEFAULT 0, refunding_time INTEGER NOT NULL DEFAULT 0,
  refunded_time INTEGER NOT NULL DEFAULT 0, user_complain_time INTEGER NOT NULL DEFAULT 0,
  complain_reason INTEGER NOT NULL DEFAULT 0, complain_desc TEXT NOT NULL DEFAULT '',
  appraise_service INTEGER NOT NULL DEFAULT 0, appraise_product INTEGER NOT NULL DEFAULT 0,
  appraise_content TEXT NOT NULL DEFAULT '', replenish_of INTEGER NOT NULL DEFAULT 0,
  pay_deadline INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS order_lines (
  id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL, team_id INTEGER NOT NULL, quantity INTEGER NOT NULL,
  price TEXT NOT NULL);
-- An order's lines, its follow-up order, a group's orders and a resident's orders (of the day, for the
-- purchase limits) are read by every order call: without these each was a walk over every order stored.
CREATE INDEX IF NOT EXISTS order_lines_order ON order_lines (order_id);
CREATE INDEX IF NOT EXISTS orders_follow_up ON orders (replenish_of);
CREATE INDEX IF NOT EXISTS orders_group ON orders (groupbuy_id, state);
CREATE INDEX IF NOT EXISTS orders_user ON orders (user_id, create_time);
CREATE TABLE IF NOT EXISTS prepays (
  prepay_id TEXT PRIMARY KEY, order_id INTEGER NOT NULL, amount_cents INTEGER NOT NULL, create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS payment_notices (
  provider TEXT NOT NULL, notice_id TEXT NOT NULL, order_id INTEGER NOT NULL, create_time INTEGER NOT NULL,
  outcome TEXT NOT NULL DEFAULT 'paid', PRIMARY KEY (provider, notice_id));
CREATE TABLE IF NOT EXISTS promo_codes (
  code TEXT PRIMARY KEY, coupon_ids TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS promo_uses (
  code TEXT NOT NULL, user_id INTEGER NOT NULL, PRIMARY KEY (code, user_id));
CREATE TABLE IF NOT EXISTS wechat_codes (
  nonce TEXT PRIMARY KEY, used_time INTEGER NOT NULL);
)SQL");
    Orders::createIndexes(db);
}

}  // namespace gw
