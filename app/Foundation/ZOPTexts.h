#pragma once

// The texts that several screens show, written once. Each says what it is for; a screen's own texts
// stay named in its own header.
namespace texts {

// Buttons and alerts.

// Cancels an alert, sheet or picker.
inline constexpr const char* cancel = "取消";
// Accepts an alert, sheet or picker.
inline constexpr const char* ok = "确定";
// Confirms a form or choice.
inline constexpr const char* confirm = "确认";
// Ends editing.
inline constexpr const char* done = "完成";
// Sends a form.
inline constexpr const char* submit = "提交";
// Answers an alert's question.
inline constexpr const char* yes = "是";
// Declines an alert's question.
inline constexpr const char* no = "否";
// The title of an alert about a failure.
inline constexpr const char* errorTitle = "出错了";
// The photo sheet's camera choice.
inline constexpr const char* takePhoto = "拍照";
// The photo sheet's album choice.
inline constexpr const char* pickFromAlbum = "从相册中选取";

// What a screen reader reads for a button that shows only a picture, by what it does.

// Goes back, or closes a screen shown over another.
inline constexpr const char* back = "返回";
// Closes a pop-up.
inline constexpr const char* close = "关闭";
// Opens the messages.
inline constexpr const char* messages = "消息";
// Opens the cart.
inline constexpr const char* cart = "购物车";
// Takes one more of an item.
inline constexpr const char* increase = "增加";
// Takes one less of an item.
inline constexpr const char* decrease = "减少";
// Deletes what is shown.
inline constexpr const char* remove = "删除";
// Chooses a row, a check box (read as selected while chosen).
inline constexpr const char* choose = "选择";
// Shares a page or an order.
inline constexpr const char* share = "分享";
// Moves the map back to where the resident is.
inline constexpr const char* locateAgain = "重新定位";
// Opens the way to a place in a map application.
inline constexpr const char* navigate = "导航";
// Adds a photo as evidence (after-sale, complaint).
inline constexpr const char* uploadEvidence = "上传凭证";
// Opens the red envelopes an order gives to share.
inline constexpr const char* grabRedEnvelope = "抢红包";
// Opens the list of every category (or tab) of a strip.
inline constexpr const char* allCategories = "全部分类";
// Opens what a picture announces.
inline constexpr const char* seeDetail = "查看详情";
// A badge's dot: something unread.
inline constexpr const char* unread = "未读";

// Progress.

// A page or list on its way.
inline constexpr const char* loading = "加载中...";
// An action on its way.
inline constexpr const char* processing = "处理中...";

// Empty lists and searches.

// A search that found nothing.
inline constexpr const char* noSearchResults = "没有搜索结果";
// An empty message list.
inline constexpr const char* noMessages = "没有消息";
// An empty red-envelope list.
inline constexpr const char* noRedEnvelopes = "没有红包";
// An empty cart.
inline constexpr const char* emptyCart = "空空如也";
// An empty order list.
inline constexpr const char* noOrders = "暂无相应订单";
// An empty shop list.
inline constexpr const char* noShops = "没有商家啊";

// Money.

// The sign before an amount.
inline constexpr const char* yuan = "￥";
// An amount of nothing.
inline constexpr const char* free = "免费";
// The delivery fee.
inline constexpr const char* deliveryFee = "配送费";
// A delivery without fee.
inline constexpr const char* freeDelivery = "免配送费";
// Before the amount still short of the minimum.
inline constexpr const char* shortOf = "差";
// After the amount short of the minimum.
inline constexpr const char* minimumSuffix = "起送";
// Before the amount still short of free delivery.
inline constexpr const char* stillShort = "还差";
// The red envelope's part of an amount.
inline constexpr const char* redEnvelopeDeduction = "红包抵扣";
// The row of the delivery cost.
inline constexpr const char* deliveryCost = "配送费用";
// After a number of coins.
inline constexpr const char* coinsSuffix = "枚金币";
// The coins' page.
inline constexpr const char* myCoins = "我的金币";
// The red envelopes' page.
inline constexpr const char* myRedEnvelopes = "我的红包";
// A red envelope spent on an order, as its stamp is read.
inline constexpr const char* used = "已使用";
// A red envelope or a consumption code past its time, as its stamp or its status says.
inline constexpr const char* expired = "已过期";

// Sales.

// The stamps on an item's picture, read in their place: a sale that is over, an item sold out, one not
// delivered here.
inline constexpr const char* saleOverStamp = "已结束";
inline constexpr const char* soldOutStamp = "已抢光";
inline constexpr const char* notDeliveredStamp = "不配送";
// A sale on now.
inline constexpr const char* buyNow = "立即抢购";
// A sale still to come.
inline constexpr const char* startingSoon = "即将开始";
// A sale that is over.
inline constexpr const char* tooLate = "来晚了";
// An item sold out.
inline constexpr const char* soldOut = "宝贝已售完";
// Asks for a reminder of a sale to come.
inline constexpr const char* remindMe = "提醒我";
// Drops that reminder.
inline constexpr const char* cancelReminder = "取消提醒";
// Puts an item in the cart.
inline constexpr const char* addToCart = "加入购物车";
// Before the number of items left.
inline constexpr const char* onlyLeft = "仅剩";
// After a number of items.
inline constexpr const char* portions = "份";
// Claims a red envelope.
inline constexpr const char* claimNow = "立即领取";
// A red envelope already claimed.
inline constexpr const char* claimed = "已领取";
// Opens the whole list.
inline constexpr const char* seeAll = "查看全部";
// Goes back to add items up to the minimum.
inline constexpr const char* addMore = "去凑单";

// Delivery and shops.

// Delivered to the door.
inline constexpr const char* toHome = "配送到家";
// Used at the shop.
inline constexpr const char* toShop = "到店消费";
// Delivered by the steward.
inline constexpr const char* stewardDelivery = "管家配送";
// The services that come to the door.
inline constexpr const char* serviceToHome = "服务到家";
// The flash sales delivered to the door.
inline constexpr const char* flashSaleToHome = "特卖到家";
// Calls the shop.
inline constexpr const char* contactShop = "联系商家";
// Calls the steward.
inline constexpr const char* contactSteward = "联系管家";
// The shop's address.
inline constexpr const char* shopAddress = "店铺地址";
// The new-address form.
inline constexpr const char* newAddress = "新建收货地址";
// The expected arrival (the time in place of %@).
inline constexpr const char* expectedArrival = "预计%@到达";
// The new resident's first free delivery.
inline constexpr const char* newResidentFreeDelivery = "优惠:新用户首单免配送费";
// The note of a free delivery.
inline constexpr const char* freeDeliveryNote = "备注说明：免配送费";

// Order forms.

// The form's section of how the order is used.
inline constexpr const char* useSection = "使用方式";
// The form's section of the goods.
inline constexpr const char* goodsSection = "商品信息";
// The form's section of the payment.
inline constexpr const char* paySection = "支付方式";
// The form's section of other costs.
inline constexpr const char* otherCostsSection = "其他费用";

// Orders.

// The orders' page.
inline constexpr const char* myOrders = "我的订单";
// The consumption codes' page.
inline constexpr const char* myCodes = "我的消费码";
// An order not paid yet.
inline constexpr const char* awaitingPayment = "待付款";
// An order the shop accepted.
inline constexpr const char* accepted = "已接单";
// An order being prepared.
inline constexpr const char* preparing = "备货中";
// An order on its way.
inline constexpr const char* delivering = "配送中";
// An order received.
inline constexpr const char* received = "已签收";
// A code used.
inline constexpr const char* consumed = "已消费";
// A code not used yet.
inline constexpr const char* unconsumed = "未消费";
// A cancelled order.
inline constexpr const char* cancelled = "已取消";
// An appraised order.
inline constexpr const char* appraised = "已评价";
// Pays an order.
inline constexpr const char* pay = "付款";
// Appraises an order.
inline constexpr const char* appraise = "评价";
// Cancels an order.
inline constexpr const char* cancelOrder = "取消订单";
// Confirms an order received.
inline constexpr const char* confirmReceipt = "确认收货";
// Shows an order's logistics.
inline constexpr const char* seeLogistics = "查看物流";
// Asks for a refund.
inline constexpr const char* askRefund = "申请退款";
// Asks for after-sale service.
inline constexpr const char* askAfterSale = "申请售后";
// The amount refunded.
inline constexpr const char* refundAmount = "退款金额";
// The free text of a refund, complaint or after-sale request.
inline constexpr const char* remarks = "补充说明";
// The last reason of a refund, complaint or after-sale request.
inline constexpr const char* otherReason = "其他原因";
// Asks before an order is cancelled.
inline constexpr const char* cancelOrderQuestion = "是否取消该订单？";
// Asks before an order is confirmed received.
inline constexpr const char* confirmReceiptQuestion = "请确保您已经收到货品,是否要确认收货";
// An order confirmed received.
inline constexpr const char* confirmed = "已确认";
// The sheet of pay methods.
inline constexpr const char* choosePayment = "选择支付方式";
// The wallet's pay method.
inline constexpr const char* alipay = "支付宝";
// WeChat's pay method.
inline constexpr const char* weChatPay = "微信支付";
// An order the server refused.
inline constexpr const char* orderFailed = "下单出错了";
// A payment done while the order is processed.
inline constexpr const char* paidProcessing = "付款成功，正在处理...";
// A failed payment.
inline constexpr const char* payFailed = "付款失败";
// Before a consumption code.
inline constexpr const char* codeLead = "消费码: ";
// Before the receiver's name.
inline constexpr const char* receiverLead = "收货人:";

// Parcels and community.

// Before a parcel's description.
inline constexpr const char* parcelDescriptionLead = "包裹描述: ";
// Books the steward's visit.
inline constexpr const char* bookVisit = "预约上门";
// Adds an address.
inline constexpr const char* addAddress = "新增收货地址";
// Chooses the visit's time.
inline constexpr const char* chooseVisitTime = "选择上门时间";
// The community's post office.
inline constexpr const char* postOffice = "小邮局";
// The community's notices.
inline constexpr const char* communityNotice = "小区公告";
// The community tab.
inline constexpr const char* communityLife = "社区生活";
// A place the service does not reach yet.
inline constexpr const char* notServed = "尚未开通Quilvane服务";
// An address being looked up.
inline constexpr const char* loadingAddress = "加载地址中...";
// The service contract.
inline constexpr const char* serviceContract = "服务协议";

}  // namespace texts
