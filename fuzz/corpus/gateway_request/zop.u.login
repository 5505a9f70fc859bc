zop.u.login -
{"mobile":"13800000000","password":"e10adc3949ba59abbe56e057f20f883e","verifycode":"","blackBox":""}