#!/usr/bin/env bash
# Starts the stand-in gateway on a free loopback port, writes the settings the application reads, and opens
# the application's window. Closing the window, Ctrl+C or SIGTERM (to this script or the program) stops both:
# the program leaves its event loop and flushes its log, then the gateway stops.
set -euo pipefail
BUILD=$1
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# Where the run keeps its keys, settings and the gateway's data (the roads give each run its own).
RUN=${QV_RUN_DIR:-$ROOT/out/run}
mkdir -p "$RUN" && chmod 700 "$RUN"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to open the window on: run it under a virtual display, e.g. 'xvfb-run -a ./x run'." >&2
    exit 2
fi

# QV_RUN_KEEP=1 starts again on the run of an earlier start: its keys, settings and the gateway's address
# are kept, so that what the program owed the gateway then (a payment notice) still reaches it.
KEEP=''
[[ -n "${QV_RUN_KEEP:-}" && -s "$RUN/settings.json" && -s "$RUN/gateway.url" ]] && KEEP=1
umask 077
if [[ -z "$KEEP" ]]; then
    # A fresh random application key, signing secret and SMS salt each run, shared by the gateway and the app.
    rand() { od -An -N16 -tx1 /dev/urandom | tr -d ' \n'; }
    KEY=$(rand) SECRET=$(rand) SALT=$(rand) WECHAT_KEY=$(rand) WECHAT_SECRET=$(rand)
    # The outside services' keys of this deployment (stand-ins here): the map service's key (32 hex digits), the
    # analytics key (24), the WeChat application id ("wx" and 16) and the device-risk partner code.
    MAPKEY=$(rand) ANALYTICS=$(rand | cut -c1-24) WECHAT=wx$(rand | cut -c1-16)
    # The merchant's account at the wallet service (partner id of 16 digits and seller account).
    PARTNER=2088$(od -An -N16 -tu1 /dev/urandom | tr -cd '0-9' | cut -c1-12)
    # Fresh payment keys: the merchant's pair (the app signs wallet orders, the wallet checks them), the wallet's
    # own pair (the wallet signs its payment notices, the gateway checks them) and WeChat Pay's merchant key.
    # The two pairs are made side by side: finding 2048-bit primes is most of the time a start takes here.
    KEYS=()
    for pair in merchant wallet; do
        { openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$RUN/$pair-private.pem" 2>/dev/null &&
            openssl pkey -in "$RUN/$pair-private.pem" -pubout -out "$RUN/$pair-public.pem"; } &
        KEYS+=($!)
    done
    for pid in "${KEYS[@]}"; do wait "$pid"; done
    # QV_SHOPS_SPEED=n lets the demo shops take paid orders on n times sooner (a walk through an order's life).
    SHOPS_SPEED=${QV_SHOPS_SPEED:+, \"shopsSpeed\": $QV_SHOPS_SPEED}
    cat > "$RUN/gateway-settings.json" <<JSON
{ "appKey": "$KEY", "appSecret": "$SECRET", "smsSalt": "$SALT",
  "walletNoticePublicKeyFile": "$RUN/wallet-public.pem", "wechatMerchantKey": "$WECHAT_KEY",
  "wechatAppSecret": "$WECHAT_SECRET"$SHOPS_SPEED }
JSON
fi

GATEWAY='' APP=''
# Asks each running child to stop and waits for it, the program first so that it can still reach the gateway
# while it shuts down.
stop_children() {
    trap '' INT TERM
    for pid in $APP $GATEWAY; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

PORT=0
[[ -n "$KEEP" ]] && PORT=$(sed -E 's|^https://[^/]*:([0-9]+)/?$|\1|' "$RUN/gateway.url")
rm -f "$RUN/gateway.url"
"$BUILD/gateway/zop_gateway" --data "$RUN/gateway" --settings "$RUN/gateway-settings.json" --port "$PORT" \
    --url-file "$RUN/gateway.url" &
GATEWAY=$!
for _ in $(seq 100); do [[ -s "$RUN/gateway.url" ]] && break; sleep 0.1; done
[[ -s "$RUN/gateway.url" ]] || { echo "The stand-in gateway did not start." >&2; exit 1; }

# The remote parameters the analytics service answers with: the flash-sale link, the parcel booking's fee,
# the registration gift's picture, what it says and its link, the logistics pages to which an order id is appended, and the
# place types of the map's searches (the built-in list and scenic places and transport, so that a well-known
# sight or a bus stop is found by its name).
cat > "$RUN/analytics-parameters.json" <<JSON
{ "vuz_coudan_url": "quilvane://vuz", "package_score": "2",
  "poi_type_all": "01|02|03|04|05|06|08|09|10|11|12|13|14|15|17|99",
  "regist_pic": "$(cat "$RUN/gateway.url")pictures/popup-regist.png", "regist_url": "quilvane://hongbao",
  "regist_title": "注册有礼 红包已到账",
  "logistics_vuz_url": "$(cat "$RUN/gateway.url")h5/logistics.html?id=",
  "logistics_yhd_url": "$(cat "$RUN/gateway.url")h5/logistics.html?id=" }
JSON

# The photo library and the camera of this run, chosen from in the pickers' sheets: the scanner's pictures
# (codes to read) and a few photos for the avatar and the forms' evidence.
PICTURES=$RUN/pictures
rm -rf "$PICTURES" && mkdir -p "$PICTURES/library" "$PICTURES/camera"
cp "$ROOT"/resources/scanner/album/* "$PICTURES/library/"
cp "$ROOT"/resources/scanner/camera/* "$PICTURES/camera/"
for n in 1 2 3; do cp "$ROOT/resources/images/6_${n}@2x.jpg" "$PICTURES/library/photo-$n.jpg"; done
cp "$ROOT/resources/images/icon_community_head@2x.jpg" "$PICTURES/camera/9-photo.jpg"
cp "$ROOT/resources/images/icon_coin_bg@2x.jpg" "$PICTURES/camera/9-photo-2.jpg"

if [[ -z "$KEEP" ]]; then
    # The product's web pages are served by the stand-in gateway too: its host is the web host and the domain.
    WEBHOST=$(sed -e 's|^https://||' -e 's|/$||' "$RUN/gateway.url")
    cat > "$RUN/settings.json" <<JSON
{
  "gatewayURL": "$(cat "$RUN/gateway.url")",
  "gatewayCA": "$RUN/gateway/ca.pem",
  "webHost": "$WEBHOST",
  "webDomain": "${WEBHOST%%:*}",
  "appKey": "$KEY",
  "appSecret": "$SECRET",
  "smsSalt": "$SALT",
  "mapApiKey": "$MAPKEY",
  "installedMapApps": ["iosamap", "baidumap"],
  "analyticsKey": "$ANALYTICS",
  "analyticsParametersFile": "$RUN/analytics-parameters.json",
  "weChatAppId": "$WECHAT",
  "deviceRiskPartner": "quilvane",
  "cameraFolder": "$PICTURES/camera",
  "photoLibraryFolder": "$PICTURES/library",
  "contacts": [{"name": "李小明", "phones": ["13800001111"]},
               {"name": "王芳", "phones": ["13900002222", "02188886666"]},
               {"name": "张伟", "phones": ["13700003333"]}],
  "walletPartner": "$PARTNER",
  "walletSeller": "pay@quilvane.example",
  "walletShowURL": "m.wallet.example",
  "walletMerchantKeyFile": "$RUN/merchant-private.pem",
  "walletPublicKeyFile": "$RUN/merchant-public.pem",
  "walletNoticeKeyFile": "$RUN/wallet-private.pem",
  "walletNotifyURL": "$(cat "$RUN/gateway.url")paynotify/ali",
  "walletGroupBuyNotifyURL": "$(cat "$RUN/gateway.url")paynotify/aliGB",
  "wechatMerchantKey": "$WECHAT_KEY",
  "wechatNotifyURL": "$(cat "$RUN/gateway.url")paynotify/wx",
  "wechatOrderQueryURL": "$(cat "$RUN/gateway.url")wxpay/orderquery",
  "wechatAppSecret": "$WECHAT_SECRET",
  "wechatOpenId": "oQuilvaneDemoWeChat01"
}
JSON
fi
# QV_RUN_PREPARE=1: only the run's keys, settings and the gateway's data are made (the gateway started once to
# learn its address); whoever asked starts the two processes itself (tests/chaos).
[[ -n "${QV_RUN_PREPARE:-}" ]] && exit 0
# In the background, so that this script hears Ctrl+C and SIGTERM at once and passes them on.
"$BUILD/app/App/quilvane" --settings "$RUN/settings.json" &
APP=$!
status=0
wait "$APP" || status=$?
APP=''
exit "$status"
