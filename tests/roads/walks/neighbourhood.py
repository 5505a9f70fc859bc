"""The resident's own things: the profile's name and avatar, a parcel brought to the door."""

from . import common
from .common import TABS


def profile(r):
    """The name changed in the one-field editor, the avatar chosen from the album; both show on the profile."""
    common.start_to_home(r)
    common.sign_in(r)
    s = r.screen
    common.tab(r, "我的")
    s.press("list item", contains="您好")
    s.wait_for(name="个人资料", timeout=30)
    s.shot("profile")
    s.press("list item", contains="姓名")
    s.wait_for(name="修改姓名")
    # The field holds the name it changes, in its placeholder's place.
    s.fill("请输入真实姓名", "李大明", holding="李小明")
    s.press("push button", "完成")
    s.wait_for(name="个人资料")
    s.wait_text("李大明")
    s.shot("name-changed")
    s.press("list item", contains="头像")
    s.press("push button", "从相册中选取")
    # The album stand-in lists the pictures of the photo folder.
    s.wait_for("label", "相册")
    s.shot("album")
    # The avatar's notice shows for a second: it is heard as it shows.
    since = s.notices.mark()
    s.press("push button", "照片 2")
    s.wait_notice("头像更新成功", since, timeout=30)
    s.shot("avatar-changed")


def parcel(r):
    """A parcel at the station booked for delivery to the door at a chosen time."""
    common.start_to_home(r)
    common.sign_in(r)
    s = r.screen
    common.tab(r, "社区生活")
    s.press(contains="小邮局")
    s.wait_for(name="小邮局", timeout=30)
    s.shot("station")
    s.press("push button", "预约上门")
    s.wait_for(name="预约上门", timeout=30)
    s.press(contains="选择上门时间")
    s.shot("time-picker")
    s.press("push button", "确定")
    s.press("push button", "确认")
    s.wait(lambda snap: snap.find(contains="已预约"), "the parcel to be booked", timeout=30)
    s.shot("booked")
