namespace pelg::test {}
