namespace pelg {}
